#pragma once

#include "math/records.h"

/// Recovers the arguments of KEMatrixLookAtRH from a view, with the target `distance` in front of the camera.
/// Each output may be null. Only libtarn_sea has this form.
void KEMatrixInverseLookAtRH(const skematrix* view, float distance, skevec3* eye, skevec3* target, skevec3* up);
