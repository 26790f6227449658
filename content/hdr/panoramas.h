#pragma once

#include "content/kit/picture.h"

/// Sunset over a mountain lake.
kit::Picture PaintLake();
/// Dunes under clouds, late in the day.
kit::Picture PaintDunes();
/// The northern lights and the Milky Way over a thawing river.
kit::Picture PaintNight();
