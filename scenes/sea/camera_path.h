#pragma once

#include "math/vector.h"

struct CameraPose {
    CKEVec3 eye;
    CKEVec3 rotation;  // Euler angles
};

CameraPose LerpPose(const CameraPose& from, const CameraPose& to, float t);

/// Where the camera belongs at a scroll position. 0 to 1 passes five key points on an arc around the wreck; the first
/// quarter below 0 runs on past the first of them, and all else stops at the ends.
CameraPose CameraGoal(float scroll);
