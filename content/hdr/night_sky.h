#pragma once

#include "content/hdr/grid.h"
#include "content/hdr/panorama.h"

inline const kit::Vec3 kMoon = Direction(kit::Radians(86), kit::Radians(24));

/// The panorama of a clear northern night: airglow, the Milky Way, its stars, the moon and the aurora.
Grid<kit::Vec3> PaintNightSky();
