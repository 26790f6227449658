/*
 * Moves a time along a list of keys and turns the place it reaches into a node's translation,
 * scale, rotation or colour. Each derived update first lets the base advance and wrap the time,
 * then blends the two keys that getLerp finds and writes the result to the node. That write
 * depends on there being a key, not on the state, so a paused or stopped interpolator still
 * overrides the node. Sampling indexes the keys unchecked, hence the test for an empty list before
 * it.
 */
#include "engine/anim/interpolator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace {

/// The fraction from which a step shows its right key.
constexpr float kStepAt = 0.5f;

/// The weights of the two keys' values and tangents.
struct Weights {
    float leftValue, rightValue, leftTangent, rightTangent;
};

// At f = 0.5 the Hermite weights are 0.5, 0.5, 0.125 and -0.125, and the Bezier ones 0.125, 0.125,
// 0.375 and 0.375. At f = 0 each kind yields the left value alone, which sampling a single key
// relies on.
Weights WeightsOf(int kind, float f) {
    const float g = 1 - f;
    switch (kind) {
        case CKaIntplBase::kLinear: return {g, f, 0, 0};
        case CKaIntplBase::kHermite: return {g * g * (1 + 2 * f), f * f * (1 + 2 * g), f * g * g, -f * f * g};
        case CKaIntplBase::kBezier: return {g * g * g, f * f * f, 3 * f * g * g, 3 * f * f * g};
        default: return f < kStepAt ? Weights{1, 0, 0, 0} : Weights{0, 1, 0, 0};
    }
}

skevec3 XYZ(const skevec4& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Does not rewind. After a finished play the time still equals the last key's, so Go(1) ends again
// at the next update, while Go(2) wraps to the start and plays once.
void CKaIntplBase::Go(int loops) {
    m_loops = loops;
    m_state = kPlaying;
}

void CKaIntplBase::Stop() {
    m_loops = 0;
    m_state = kStopped;
}

void CKaIntplBase::Update(float dt) {
    if (m_state != kPlaying) return;
    if (m_keys.size() < 2) {
        m_time = m_evaluationTime = 0;
        return;
    }
    m_time = WrapTime(m_time + dt);
    // Only the sampled time is mirrored. m_time counts up in both directions, so WrapTime needs no
    // case for backward play.
    m_evaluationTime = m_direction == kBackward ? m_keys.back().time - m_time : m_time;
}

/// Counts off the plays that have ended by `time`, and stops after the last.
float CKaIntplBase::WrapTime(float time) {
    const float length = m_keys.back().time;
    if (time < length) return time;
    if (m_loops < 0) return length > 0 ? std::fmod(time, length) : length;

    // With a length of 2, 3 loops left and a time of 5, two plays have ended: 1 loop remains and
    // the time becomes 1. A length of 0 counts as infinitely many plays, which stops at once and
    // never reaches the cast to int.
    const float plays = length > 0 ? std::trunc(time / length) : INFINITY;
    if (plays < static_cast<float>(m_loops)) {
        m_loops -= static_cast<int>(plays);
        return std::fmod(time, length);
    }
    Stop();
    return length;
}

int CKaIntplBase::addUnit(const sIntpUnit* key) {
    m_keys.push_back(*key);
    return static_cast<int>(m_keys.size());
}

int CKaIntplBase::AddKey(float time, const skevec4& value, const float* tangent3) {
    sIntpUnit key{time, {value.x, value.y, value.z, value.w}};
    if (tangent3) std::copy_n(tangent3, 3, key.tangent);
    return addUnit(&key);
}

float CKaIntplBase::getLerp(int& left, int& right) const {
    left = right = 0;
    const int last = static_cast<int>(m_keys.size()) - 1;
    if (last < 1) return 0;

    // With keys at 0, 1 and 3 and an evaluation time of 2, right moves from 1 to 2, left is 1 and
    // the result is (2 - 1) / 2 = 0.5.
    right = m_evaluationTime >= m_keys[last].time ? last : 1;
    while (right < last && m_keys[right].time < m_evaluationTime) ++right;
    left = right - 1;

    const float span = m_keys[right].time - m_keys[left].time;
    // Two keys at the same time make a jump, and dividing by their span would fail.
    if (span == 0) return m_evaluationTime < m_keys[left].time ? 0 : 1;
    return (m_evaluationTime - m_keys[left].time) / span;
}

skevec4 CKaIntplBase::SampleVector() const {
    int left, right;
    const Weights w = WeightsOf(m_kind, getLerp(left, right));
    const sIntpUnit &a = m_keys[left], &b = m_keys[right];
    const auto lane = [&](int i) {
        return w.leftValue * a.value[i] + w.rightValue * b.value[i] + w.leftTangent * a.tangent[i] +
               w.rightTangent * b.tangent[i];
    };
    return {lane(0), lane(1), lane(2), lane(3)};
}

void CKaIntplTrans::Update(float dt) {
    CKaIntplBase::Update(dt);
    if (!m_keys.empty()) m_node->SetTrans(XYZ(SampleVector()));
}

int CKaIntplTrans::SetValueF3(float time, const float* value, const float* tangent) {
    return AddKey(time, {value[0], value[1], value[2], 0}, tangent);
}

void CKaIntplScale::Update(float dt) {
    CKaIntplBase::Update(dt);
    if (!m_keys.empty()) m_node->SetScale(XYZ(SampleVector()));
}

int CKaIntplScale::SetValueF3(float time, const float* value, const float* tangent) {
    return AddKey(time, {value[0], value[1], value[2], 0}, tangent);
}

void CKaIntplRott::Update(float dt) {
    CKaIntplBase::Update(dt);
    if (m_keys.empty()) return;

    int left, right;
    const float fraction = getLerp(left, right);
    const CKEQuaternion from(m_keys[left].value), to(m_keys[right].value);

    // Starts from the node's own rotation, so that the cubic kinds, which assign nothing below,
    // write it back unchanged.
    CKEQuaternion rotation = m_node->GetRotation();
    if (m_kind == kLinear) {
        KEQuatSlerp(&rotation, &from, &to, fraction);
    } else if (m_kind != kHermite && m_kind != kBezier) {
        rotation = fraction < kStepAt ? from : to;
    }
    m_node->SetRotateQuaternion(rotation);
}

int CKaIntplRott::SetValueF3(float time, const float* angles, const float*) {
    const CKEQuaternion q(angles[0], angles[1], angles[2]);
    return AddKey(time, {q.x, q.y, q.z, q.w});
}

int CKaIntplRott::SetValueF4(float time, const float* quaternion, const float*) {
    return AddKey(time, CKEVec4(quaternion));
}

void CKaIntplDiffuse::Update(float dt) {
    CKaIntplBase::Update(dt);
    if (!m_keys.empty()) m_node->SetDiffuse(SampleVector());
}

int CKaIntplDiffuse::SetValueF1(float time, float alpha, float) { return AddKey(time, {1, 1, 1, alpha}); }

int CKaIntplDiffuse::SetValueF3(float time, const float* rgb, const float*) {
    return AddKey(time, {rgb[0], rgb[1], rgb[2], 1});
}

int CKaIntplDiffuse::SetValueF4(float time, const float* rgba, const float*) { return AddKey(time, CKEVec4(rgba)); }
