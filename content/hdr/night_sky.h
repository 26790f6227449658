#pragma once

#include "content/hdr/grid.h"

/// The panorama of a clear northern night: airglow, the Milky Way, its stars and the aurora.
Grid<kit::Vec3> PaintNightSky();
