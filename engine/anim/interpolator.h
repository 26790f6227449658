#pragma once

#include <vector>

#include "math/records.h"
#include "runtime/base/ref_counter.h"

class CKaNodeBase;

/// One key.
struct sIntpUnit {
    float time = 0;  // seconds from the start of play
    float value[4] = {};
    float tangent[4] = {};

    bool operator<(const sIntpUnit& other) const { return time < other.time; }
};

/// Drives one value of a node through keys, which must be added in ascending time. As long as it has keys it imposes
/// its value on every update, whether or not it is playing.
class CKaIntplBase : public CRefCounter {
public:
    enum eState { kPaused = 0, kPlaying = 1, kStopped = 2 };
    enum eDirection { kForward = 0, kBackward = 1 };
    /// Any other kind steps. The two cubic ones leave a rotation alone.
    enum eKind {
        kStep = 0,  ///< the nearer key
        kLinear = 1,
        kHermite = 2,  ///< tangents are slopes per segment
        kBezier = 3,   ///< tangents are the inner control points
    };
    static constexpr int kEndless = -1;

    explicit CKaIntplBase(CKaNodeBase* node) : m_node(node) {}

    /// Plays on from the current time until the last key has been reached `loops` times (0 counts as 1), or kEndless.
    void Go(int loops);
    void Pause() { m_state = kPaused; }
    /// Holds the current value, as `Pause` does, and drops the remaining loops.
    void Stop();
    void SetKind(int kind) { m_kind = kind; }
    void SetDirection(int direction) { m_direction = direction; }

    int GetState() const { return m_state; }
    int GetLoops() const { return m_loops; }
    float GetTime() const { return m_time; }
    /// Where the keys are sampled: the time, mirrored when playing backward.
    float GetEvaluationTime() const { return m_evaluationTime; }

    /// Advances by `dt` seconds.
    virtual void Update(float dt);

    /// Each adds a key and returns the number of keys, or -1 if this interpolator takes no such value.
    /// `tangent` may be null.
    virtual int SetValueF1(float /*time*/, float /*value*/, float /*tangent*/) { return -1; }
    virtual int SetValueF2(float /*time*/, const float* /*value*/, const float* /*tangent*/) { return -1; }
    virtual int SetValueF3(float /*time*/, const float* /*value*/, const float* /*tangent*/) { return -1; }
    virtual int SetValueF4(float /*time*/, const float* /*value*/, const float* /*tangent*/) { return -1; }
    int addUnit(const sIntpUnit* key);
    void Clear() { m_keys.clear(); }

    /// Finds the keys around the evaluation time and returns how far it lies from the one toward the other.
    /// There must be a key.
    float getLerp(int& left, int& right) const;

protected:
    int AddKey(float time, const skevec4& value, const float* tangent3 = nullptr);
    /// The keys' value at the evaluation time, blended component by component.
    skevec4 SampleVector() const;

    CKaNodeBase* m_node;  // owns this, through its animator
    std::vector<sIntpUnit> m_keys;
    int m_kind = kLinear;

private:
    float WrapTime(float time);

    int m_state = kPaused;
    int m_direction = kForward;
    int m_loops = 1;
    float m_time = 0, m_evaluationTime = 0;
};

class CKaIntplTrans final : public CKaIntplBase {
public:
    using CKaIntplBase::CKaIntplBase;
    void Update(float dt) override;
    int SetValueF3(float time, const float* value, const float* tangent) override;
};

class CKaIntplScale final : public CKaIntplBase {
public:
    using CKaIntplBase::CKaIntplBase;
    void Update(float dt) override;
    /// Adds no key.
    int SetValueF1(float, float, float) override { return static_cast<int>(m_keys.size()); }
    int SetValueF3(float time, const float* value, const float* tangent) override;
};

/// Takes Euler angles or quaternions, and no tangents.
class CKaIntplRott final : public CKaIntplBase {
public:
    using CKaIntplBase::CKaIntplBase;
    void Update(float dt) override;
    int SetValueF3(float time, const float* angles, const float*) override;
    int SetValueF4(float time, const float* quaternion, const float*) override;
};

/// Takes the alpha of white, opaque colours or whole colours, and no tangents.
class CKaIntplDiffuse final : public CKaIntplBase {
public:
    using CKaIntplBase::CKaIntplBase;
    void Update(float dt) override;
    int SetValueF1(float time, float alpha, float) override;
    int SetValueF3(float time, const float* rgb, const float*) override;
    int SetValueF4(float time, const float* rgba, const float*) override;
};
