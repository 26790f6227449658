#pragma once

#include "content/writers/pack_writer.h"

// Everything that swims faces +z.
namespace sea {

/// Adds "fish0", a clownfish, and "fish1", a bannerfish.
void AddFish(PackWriter& pack);

/// Adds "yao", a manta ray.
void AddRay(PackWriter& pack);

/// Adds "darkfish", a tuna, and "shark".
void AddSilhouettes(PackWriter& pack);

}  // namespace sea
