#pragma once

#include "content/writers/mesh_writer.h"
#include "content/writers/pack_writer.h"

// The meshes that the scene moves face +z.
namespace sea {

/// Adds "fish0", a clownfish, and "fish1", a bannerfish.
void AddFish(PackWriter& pack);

/// Adds "yao", a manta ray.
void AddRay(PackWriter& pack);

/// Adds "darkfish", a tuna, and "shark".
void AddSilhouettes(PackWriter& pack);

/// Adds to the boat's mesh a shoal that circles behind the mast, so that the water is never empty while the scene's own
/// fish are out of view.
void AddShoal(PackWriter& pack, MeshDesc& boat);

}  // namespace sea
