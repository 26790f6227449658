#pragma once

#include "content/sea/studio/model.h"

// Where things stand. The camera travels on an arc from (45, -6) to (14, -49) in x and z, 3 to 5 units up, and its
// lines of sight cross near (0, -8). The small fish circle that point 3 to 12 units up.
namespace sea {

/// The horizontal direction from the wreck to the middle of the camera's arc, and what is to the right from there.
constexpr Vec3 kToCamera{0.809f, 0, -0.588f};
constexpr Vec3 kToRight{-0.588f, 0, -0.809f};
/// The turn about y, in degrees, that takes +z to kToCamera and +x to kToRight.
constexpr float kFacingCamera = 126;

/// As x and z. Both stay inside a portrait view all along the arc.
constexpr Vec2 kWreckSite{-4.6f, -6.0f};
constexpr Vec2 kChestSite{7.8f, -12.5f};

/// Between the wreck and the camera, where the ground needs the most detail.
constexpr Vec2 kStageMiddle{12, -16};

/// The point of the sand at x and z.
Vec3 OnSand(Vec2 site);

/// A still model in world space, without the triangles that are buried or that never face the camera.
Model VisiblePart(const Model& model);

}  // namespace sea
