#pragma once

#include "content/sea/assembly.h"
#include "content/sea/studio/lighting.h"

namespace sea {

/// Adds the sea bed to the floor's mesh, and its textures, with the shadows that fall on it, to the pack.
void AddSand(PackWriter& pack, MeshDesc& floor, const Lighting& lighting);

}  // namespace sea
