#pragma once

#include "content/sea/studio/model.h"

// The ship as she was built: the bow points along +x, the keel lies at y = 0, and the camera sees her +z side.
namespace sea {

constexpr Vec3 kOak{1.05f, 0.62f, 0.33f};
constexpr Vec3 kTarredOak{0.55f, 0.36f, 0.26f};
constexpr Vec3 kIron{0.26f, 0.25f, 0.28f};

/// A point of the planking. `along` runs from the stern (0) to the bow (1), `up` from the keel (0) to the rail (1) and
/// on up the stern castle; `side` is 1 or -1.
Vec3 OnHull(float along, float up, float side);

/// Planking, ribs, decks and the stern castle, with a breach amidships.
Model BuildHull();

}  // namespace sea
