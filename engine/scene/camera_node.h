#pragma once

#include "engine/scene/node.h"
#include "math/scalar.h"

enum eCameraVectorType : int { kCameraPosition = 0, kCameraZAxis = 1, kCameraXAxis = 2, kCameraYAxis = 3 };

/// Looks down its own -z axis. Its view and axes are those of the last update.
class CKaNodeCamera final : public CKaNodeBase {
public:
    CKaNodeCamera() : CKaNodeBase(kCameraNode) {}

    int Update(int flags, CKaSortNodes* lists, float dt) override;

    /// The field of view is vertical, in radians. Both return 0.
    int SetPerspective(float fieldOfView, float near, float far);
    int SetOrtho(float width, float height, float near, float far);

    /// An orthographic projection ignores the aspect.
    CKEMatrix* GetProjectMatrix(CKEMatrix& out, float aspect, float roll) const;
    /// Also copies the matrix to `out`, unless that is null.
    const CKEMatrix* GetViewMatrix(CKEMatrix* out = nullptr) const;
    /// In world space; any other type gives the position.
    CKEVec3 GetVector(eCameraVectorType type) const;
    const CKEVec3& GetUpVector() const { return m_up; }

    /// Keeps the camera aimed at the sum of the translations of `node` and its ancestors. The node is borrowed until
    /// the camera is told to look elsewhere. `up` is in world space; null means +y.
    void LookTarget(const CKaNodeBase* node, const CKEVec3* up = nullptr, int /*flag*/ = 0);
    /// Keeps the camera aimed at a point in world space.
    void LookPoint(const CKEVec3& point, const CKEVec3* up = nullptr);
    /// Stops aiming, and keeps the rotation.
    void LookNull();
    /// Places and turns the camera once, by values in world space, and keeps `up` as its up vector.
    /// Does nothing while it is kept aimed.
    void LookAt(const CKEVec3& eye, const CKEVec3& target, const CKEVec3& up);

    /// Does nothing.
    void GetViewBox(CKEVec3*, float) const {}

private:
    enum eLookMode { kLookFree, kLookAtNode, kLookAtPoint };

    void OnJoinScene(CKaScene& scene) override;
    void OnLeaveScene(CKaScene& scene) override;

    void SetLookMode(eLookMode mode, const CKEVec3* up);
    CKEVec3 FindTarget() const;
    void AimAt(const CKEVec3& target);

    eLookMode m_lookMode = kLookFree;
    const CKaNodeBase* m_lookTarget = nullptr;
    CKEVec3 m_lookPoint{0, 0, 0};
    CKEVec3 m_up{0, 1.0001f, 0.0001f};  // a little off the axis, so that looking straight up or down works

    bool m_orthographic = false;
    float m_fieldOfView = kPi / 3;
    float m_near = 1, m_far = 1000;
    float m_width = 1, m_height = 1;

    CKEMatrix m_view = cIdenMtx;
};
