#pragma once

#include "content/sea/assembly.h"

namespace sea {

/// Adds the meshes "sky", "sun", "dot" and "lit", and the caustics' texture.
void AddWater(PackWriter& pack);

/// Adds a disc of light that faces the camera. The greater its `focus`, the more of the light is in its middle.
void AddGlow(MeshDesc& mesh, int parent, float radius, Vec3 color, float focus);

}  // namespace sea
