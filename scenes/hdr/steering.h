#pragma once

#include "math/vector.h"

enum eControlMode {
    kControlOffset = 0,  ///< The wallpaper's offset sets the yaw; the touch mode says what a drag does.
    kControlFree = 1,    ///< Drags turn the sphere both ways, and it coasts on.
    kControlYaw = 2,     ///< The same about the vertical axis only.
};

enum eTouchMode {
    kTouchOff = 0,
    kTouchSpring = 1,  ///< A drag tilts the sphere, which then levels itself.
    kTouchCoast = 2,   ///< A drag tilts the sphere, which coasts on and stays.
};

/// Turns touches and the wallpaper's offset into the sphere's angles.
///
/// Points are in screen units, -1 to 1 across and down. One unit of drag is one radian, so points, angles and
/// velocities are all pairs whose x is the yaw and whose y is the pitch.
class Steering {
public:
    /// Takes an eControlMode and an eTouchMode, and ends any drag. An unknown control mode holds the sphere in its
    /// home position; with an unknown touch mode drags do nothing.
    void SetModes(int controlMode, int touchMode);
    /// 0 and 1 are the outermost home screens.
    void SetOffset(double offset);

    void Press(const skevec2& point);
    void Move(const skevec2& point);
    void Release();
    /// Carries on as if no finger were down, until it next moves.
    void Interrupt() { m_pressed = false; }

    /// Advances by one frame and returns the angles to show.
    skevec2 Advance();

private:
    bool IsFreelyDragged() const { return m_controlMode == kControlFree || m_controlMode == kControlYaw; }
    bool IsTiltedByDrag() const;
    void LimitTilt();
    skevec2 FollowOffset();
    skevec2 FollowDrag(float inertia);

    int m_controlMode = kControlOffset;
    int m_touchMode = kTouchCoast;
    bool m_pressed = false;
    skevec2 m_pressStart{}, m_lastPoint{};
    skevec2 m_angles{};
    skevec2 m_drag{};      // not yet part of the angles
    skevec2 m_velocity{};  // for each frame
    float m_targetYaw = 0;
};
