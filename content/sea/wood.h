#pragma once

#include "content/sea/assembly.h"

namespace sea {

/// Adds the pale boards that the wreck and the chest tint, and returns their material.
MaterialDesc AddWood(PackWriter& pack);

}  // namespace sea
