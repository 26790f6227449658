#pragma once

#include "content/hdr/scenery.h"

/// The colour of calm water at `spot`. `mirror` is the panorama seen from the eye's mirror image.
kit::Vec3 ShadeWater(const Scenery& scenery, const Spot& spot, const Grid<kit::Vec3>& mirror);
