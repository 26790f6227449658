#include "math/frustum.h"

// Only the top left corner is pushed out.
const skevec3 kFrustumNearCorners[4] = {{-1, -1, 0}, {1, -1, 0}, {-kFrustumMargin, kFrustumMargin, 0}, {1, 1, 0}};
