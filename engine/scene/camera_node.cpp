/*
 * Keeps a camera's view matrix in step with its place in the scene, and builds its projection on
 * demand. An update brings the node's own transform up to date, turns it towards its target if it
 * is kept aimed, derives the view and then updates the children. The look mode decides who owns
 * the rotation: while it is not free, each update may replace it, and LookAt declines to act.
 */
#include "engine/scene/camera_node.h"

#include "engine/scene/scene.h"
#include "math/view.h"

void CKaNodeCamera::OnJoinScene(CKaScene& scene) { scene.AddCamera(this); }

void CKaNodeCamera::OnLeaveScene(CKaScene& scene) { scene.RemoveCamera(this); }

int CKaNodeCamera::Update(int flags, CKaSortNodes* lists, float dt) {
    const CKEVec3 target = FindTarget();
    UpdateSelf(dt);
    // The order matters: aiming starts from the current world position, and the view has to be
    // built from the matrix after the turn.
    if (m_lookMode != kLookFree) AimAt(target);
    KEMatrixBuildViewMatrixRH(&m_view, &GetWorldMatrix(), &m_up);
    return UpdateSon(flags, lists, dt);
}

CKEVec3 CKaNodeCamera::FindTarget() const {
    if (m_lookMode != kLookAtNode) return m_lookPoint;
    CKEVec3 sum(0, 0, 0);
    // Only translations are added, so an ancestor's rotation or scale does not count: a node at
    // (1, 0, 0) below a parent at (0, 5, 0) gives (1, 5, 0) even if the parent is turned. A null
    // target gives the origin.
    for (const CKaNodeBase* node = m_lookTarget; node; node = node->GetParent()) sum += node->GetTrans();
    return sum;
}

void CKaNodeCamera::AimAt(const CKEVec3& target) {
    skematrix toParent = cIdenMtx;
    // A parent matrix without an inverse leaves the rotation as it is.
    if (GetParent() && !KEMatrixInverse(&toParent, &GetParent()->GetWorldMatrix(), nullptr)) return;

    constexpr skevec3 kAhead = {0, 0, -1};
    // A node's rotation is relative to its parent, so the direction is taken from world space into
    // the parent's before the quaternion is made.
    const skevec3 direction = KENormalized(KETransformDirection(toParent, target - GetWorldPos()));
    CKEQuaternion rotation;
    KEQuatFromVec(&rotation, &kAhead, &direction);
    // An aim that has not moved is no change: the scene's lists would otherwise be rebuilt in every frame.
    const CKEQuaternion& now = GetRotation();
    if (rotation.x == now.x && rotation.y == now.y && rotation.z == now.z && rotation.w == now.w) return;
    SetRotateQuaternion(rotation);
    // UpdateSelf has already run in this update, so the new rotation needs the world matrix built
    // again before the view is taken from it.
    UpdateWorld();
}

int CKaNodeCamera::SetPerspective(float fieldOfView, float near, float far) {
    m_orthographic = false;
    m_fieldOfView = fieldOfView;
    m_near = near;
    m_far = far;
    return 0;
}

int CKaNodeCamera::SetOrtho(float width, float height, float near, float far) {
    m_orthographic = true;
    m_width = width;
    m_height = height;
    m_near = near;
    m_far = far;
    return 0;
}

CKEMatrix* CKaNodeCamera::GetProjectMatrix(CKEMatrix& out, float aspect, float roll) const {
    m_orthographic ? KEMatrixOrthoRH(&out, m_width, m_height, m_near, m_far, roll)
                   : KEMatrixPerspectiveFovRH(&out, m_fieldOfView, aspect, m_near, m_far, roll);
    return &out;
}

const CKEMatrix* CKaNodeCamera::GetViewMatrix(CKEMatrix* out) const {
    if (out) *out = m_view;
    return &m_view;
}

CKEVec3 CKaNodeCamera::GetVector(eCameraVectorType type) const {
    switch (type) {
        // A view holds the inverse of the camera's rotation, so its columns are the camera's axes
        // in world space. The z axis points backwards, away from what the camera sees.
        case kCameraXAxis: return KEMatrixColumn3(m_view, 0);
        case kCameraYAxis: return KEMatrixColumn3(m_view, 1);
        case kCameraZAxis: return KEMatrixColumn3(m_view, 2);
        default: return GetWorldPos();
    }
}

void CKaNodeCamera::SetLookMode(eLookMode mode, const CKEVec3* up) {
    m_lookMode = mode;
    m_up = up ? *up : CKEVec3(0, 1, 0);
}

void CKaNodeCamera::LookTarget(const CKaNodeBase* node, const CKEVec3* up, int) {
    SetLookMode(kLookAtNode, up);
    m_lookTarget = node;
}

void CKaNodeCamera::LookPoint(const CKEVec3& point, const CKEVec3* up) {
    SetLookMode(kLookAtPoint, up);
    m_lookPoint = point;
}

void CKaNodeCamera::LookNull() {
    m_lookMode = kLookFree;
    m_lookTarget = nullptr;
}

void CKaNodeCamera::LookAt(const CKEVec3& eye, const CKEVec3& target, const CKEVec3& up) {
    skematrix toParent;
    // While the camera is kept aimed, the next update would turn it back to its target.
    if (m_lookMode != kLookFree || !KEMatrixInverse(&toParent, &GetParentMatrix(), nullptr)) return;

    const skevec3 localEye = KETransformPoint(toParent, eye), localTarget = KETransformPoint(toParent, target);
    const skevec3 localUp = KETransformDirection(toParent, up);
    skematrix view;
    KEMatrixLookAtRH(&view, &localEye, &localTarget, &localUp);

    // A view turns the world the opposite way to its camera.
    CKEQuaternion rotation;
    KEQuatInverse(&rotation, KEQuatFromMatrix(&rotation, &view));
    SetTrans(localEye);
    SetRotateQuaternion(rotation);
    // The world-space up is stored, not the local one, because Update builds the view in world
    // space.
    m_up = up;
}
