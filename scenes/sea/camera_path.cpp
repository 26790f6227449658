/*
 * Finds a camera pose for a scroll position by linear interpolation between neighbouring key
 * poses.
 */
#include "scenes/sea/camera_path.h"

#include <iterator>

namespace {

constexpr float kTilt = 0.17453292f;

constexpr CameraPose kKeyPoints[] = {
    {{45.04279f, 5.124003f, -6.049265f}, {kTilt, 1.5707964f, 0}},
    {{42.641094f, 5.124002f, -21.18051f}, {kTilt, 1.8413223f, 0}},
    {{35.47218f, 4.96041f, -30.403107f}, {kTilt, 2.1118484f, 0}},
    {{18.202394f, 3.424109f, -47.81115f}, {kTilt, 2.6703537f, 0}},
    {{14.094419f, 2.766901f, -49.324005f}, {kTilt, 2.8448865f, 0}},
};
constexpr int kLastKey = std::size(kKeyPoints) - 1;

}  // namespace

CameraPose LerpPose(const CameraPose& from, const CameraPose& to, float t) {
    CameraPose pose;
    KEVec3Lerp(&pose.eye, &from.eye, &to.eye, t);
    KEVec3Lerp(&pose.rotation, &from.rotation, &to.rotation, t);
    return pose;
}

CameraPose CameraGoal(float scroll) {
    const float place = scroll * kLastKey;
    if (place >= kLastKey) return kKeyPoints[kLastKey];
    // Written as a negation so that not-a-number ends here too, before the cast.
    if (!(place > -1)) return kKeyPoints[0];
    // Scroll 0.625 gives place 2.5, halfway from key 2 to key 3. The cast rounds towards 0, so
    // place -0.5 keeps key 0 with a weight of -0.5 and runs on beyond it.
    const int key = static_cast<int>(place);
    return LerpPose(kKeyPoints[key], kKeyPoints[key + 1], place - static_cast<float>(key));
}
