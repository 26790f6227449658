/*
 * Samples keyed values at a given time and fits times into sequences. GetData finds the two keys
 * around the time and lets Interpolate blend them by the kind stored with the left one.
 */
#include "engine/mesh/tracks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "math/quaternion.h"
#include "math/scalar.h"

namespace {

constexpr float kShortestSequence = 1e-9f;

void Interpolate(int kind, int components, const float* a, const float* b, float fraction, float* out) {
    if (kind == kTrackHold) {
        std::copy_n(a, components, out);
    } else if (components == 4) {
        const CKEQuaternion from(a), to(b);
        skequat q;
        KEQuatSlerp(&q, &from, &to, fraction);
        std::memcpy(out, &q, sizeof(q));
    } else if (components == 1 && kind == kTrackEased) {
        *out = KEFLerpcos(*a, *b, fraction);
    } else {
        // Spline segments and eased vectors end up here too and are blended linearly.
        for (int i = 0; i < components; ++i) out[i] = KEFLerp(a[i], b[i], fraction);
    }
}

}  // namespace

int CkmAnimData::GetData(float time, float* out) const {
    if (IsEmpty()) return -1;

    const auto valueOf = [&](size_t key) { return &values[key * components]; };
    // Written as a negation so that a NaN time takes the first key and does not reach the search.
    if (!(time > times.front())) {
        std::copy_n(valueOf(0), components, out);
    } else if (!(time < times.back())) {
        std::copy_n(valueOf(times.size() - 1), components, out);
    } else {
        size_t right = 1;
        while (times[right] < time) ++right;  // the last key stops it
        const size_t left = right - 1;
        // The search leaves times[left] < time <= times[right], so the divisor is above zero. Keys
        // at 0, 1 and 3 and a time of 2 give left 1, right 2 and the fraction 0.5.
        const float fraction = (time - times[left]) / (times[right] - times[left]);
        Interpolate(kinds[left], components, valueOf(left), valueOf(right), fraction, out);
    }
    return 0;
}

float s_ckm_sequ::GetTimePct(float time) const {
    if (time <= start) return 0;
    if (time >= end) return 1;
    return GetDuration() > kShortestSequence ? (time - start) / GetDuration() : 0;
}

float s_ckm_sequ::GetNextTime(float time) const {
    const int kind = mode & kSequenceModeMask;
    if (kind != kSequenceOnce && kind != kSequenceLoop) return time;
    if (time < start) return start;
    if (time <= end) return time;
    if (kind == kSequenceOnce) return end;
    // The overshoot past the end is wrapped: a span from 1 to 3 turns time 6 into 1 + fmod(3, 2) =
    // 2.
    return GetDuration() > kShortestSequence ? start + std::fmod(time - end, GetDuration()) : start;
}
