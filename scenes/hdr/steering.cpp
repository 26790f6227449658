#include "scenes/hdr/steering.h"

#include <cmath>
#include <limits>

#include "math/scalar.h"

namespace {

constexpr double kOffsetSweep = 6;  // radians from the first home screen to the last
constexpr float kMaxTilt = 1.3f;

// The share of a velocity that outlasts a frame.
constexpr float kInertia = 0.8f;
constexpr float kYawOnlyInertia = 0.9f;

// The share of the remaining way that a frame covers.
constexpr float kYawEasing = 0.5f;
constexpr float kLevelEasing = 0.125f;

float LimitedTilt(float pitch) { return KEFClamp(pitch, -kMaxTilt, kMaxTilt); }

}  // namespace

void Steering::SetModes(int controlMode, int touchMode) {
    m_controlMode = controlMode;
    m_touchMode = touchMode;
    if (controlMode == kControlOffset) m_angles.y = 0;

    // The offset mode collects sideways drags without showing them, and another mode must not find them there.
    m_pressed = false;
    m_drag = m_velocity = {};
    m_pressStart = m_lastPoint;
}

void Steering::SetOffset(double offset) {
    const double yaw = offset * kOffsetSweep - kOffsetSweep / 2;
    const bool fitsFloat = std::fabs(yaw) <= std::numeric_limits<float>::max();
    if (fitsFloat && m_controlMode != kControlFree) m_targetYaw = static_cast<float>(yaw);
}

void Steering::Press(const skevec2& point) {
    if (!IsFreelyDragged() && !IsTiltedByDrag()) return;
    m_pressed = true;
    m_velocity = {};
    m_pressStart = m_lastPoint = point;
}

void Steering::Move(const skevec2& point) {
    if (IsFreelyDragged() || IsTiltedByDrag()) {
        m_pressed = true;
        m_velocity = point - m_lastPoint;
        m_lastPoint = point;
        m_drag = point - m_pressStart;
    }
    if (m_controlMode != kControlOffset) return;
    if (m_touchMode == kTouchOff) m_angles.y = 0;
    LimitTilt();
}

void Steering::Release() {
    m_pressed = false;
    if (IsFreelyDragged()) {
        m_angles += m_drag;
        m_drag = {};
    } else if (IsTiltedByDrag()) {
        m_angles.y = LimitedTilt(m_angles.y + m_drag.y);
        m_drag.y = 0;
    }
}

skevec2 Steering::Advance() {
    // Absurd input can overflow the sums, and not-a-number would stay for good.
    if (!std::isfinite(m_angles.x + m_angles.y + m_drag.x + m_drag.y)) m_angles = m_drag = m_velocity = {};

    switch (m_controlMode) {
        case kControlOffset: return FollowOffset();
        case kControlFree: return FollowDrag(kInertia);
        case kControlYaw: return {FollowDrag(kYawOnlyInertia).x, 0};
        default: return {};
    }
}

bool Steering::IsTiltedByDrag() const {
    return m_controlMode == kControlOffset && (m_touchMode == kTouchSpring || m_touchMode == kTouchCoast);
}

void Steering::LimitTilt() {
    const float pitch = m_angles.y + m_drag.y;
    if (std::fabs(pitch) <= kMaxTilt) return;
    m_drag.y = LimitedTilt(pitch) - m_angles.y;
    m_velocity.y = 0;
}

skevec2 Steering::FollowOffset() {
    m_angles.x = KEFLerp(m_angles.x, m_targetYaw, kYawEasing);
    if (m_touchMode == kTouchSpring) {
        m_angles.y = KEFLerp(m_angles.y, 0, kLevelEasing);
        m_velocity.y = 0;
    } else if (m_touchMode == kTouchCoast) {
        m_angles.y = LimitedTilt(m_angles.y + m_velocity.y);
        m_velocity.y *= kInertia;
    }
    // The pitch has moved on since the drag was limited against it.
    return {m_angles.x, LimitedTilt(m_angles.y + m_drag.y)};
}

skevec2 Steering::FollowDrag(float inertia) {
    if (m_pressed) return m_angles + m_drag;
    const skevec2 shown = m_angles;
    m_angles += m_velocity;
    m_velocity *= inertia;
    return shown;
}
