#include "math/frustum.h"

namespace {

constexpr float kEdge = 1.000001f;  // just outside the screen

}  // namespace

const skevec3 kFrustumNearCorners[4] = {{-kEdge, -kEdge, 0}, {kEdge, -kEdge, 0}, {-kEdge, kEdge, 0}, {kEdge, kEdge, 0}};
