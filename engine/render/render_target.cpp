#include "engine/render/render_target.h"

#include "engine/render/render_pass.h"
#include "engine/render/texture_factory.h"
#include "engine/scene/resource_manager.h"
#include "math/scalar.h"
#include "runtime/env/environment.h"

namespace {

sKECULLINFO FrustumOf(const Viewpoint& viewpoint) {
    sKECULLINFO frustum;
    KEGetCullInfo(&frustum, &viewpoint.view, &viewpoint.projection);
    return frustum;
}

/// Tilts the near plane of a projection onto a plane in world space, so that the clipper itself cuts away whatever
/// lies on the eye's side of it.
void ClipAtPlane(Viewpoint& viewpoint, const skeplane& plane) {
    skematrix toWorld, toView;
    KEMatrixInverseEx(&toWorld, &viewpoint.view);
    KEMatrixInverseEx(&toView, &viewpoint.projection);

    CKEVec4 clip(plane.a, plane.b, plane.c, plane.d);
    KEVec4MulMtx(&toWorld, &clip, &clip);
    if (clip.w > 0) clip = {-clip.x, -clip.y, -clip.z, -clip.w};  // it must face away from the eye

    // The far plane tilts too. Scaling makes it pass through the far corner that lies deepest beyond the plane. If none
    // does, all that is in sight gets cut away, at any scale.
    const skevec4 corner = KETransform(toView, {KEFSign(clip.x), KEFSign(clip.y), 1, 1});
    const float depth = KEVec4Dot(&corner, &clip);
    const float scale = depth > 0 ? 2 / depth : 1;

    CKEMatrix& projection = viewpoint.projection;
    for (int row = 0; row < 4; ++row) projection(row, 2) = scale * clip[row] - projection(row, 3);
}

}  // namespace

CKaPRTBase::~CKaPRTBase() { Discard(m_color); }

int CKaPRTBase::Run() { return Draw(m_pass->GetViewpoint(), FrustumOf(m_pass->GetViewpoint())); }

int CKaPRTBase::Draw(const Viewpoint& viewpoint, const sKECULLINFO& frustum) {
    m_viewpoint = viewpoint;
    m_viewProjection = viewpoint.view * viewpoint.projection;
    m_frustum = frustum;
    KEGetPlaneRows(&m_frustumRows, &m_frustum);
    return m_pass->_render(this);
}

int CKaPRTBase::RebuildTxu(int width, int height, int format) {
    Rebuild(m_color, width, height, format, kTextureLinear);
    return 0;
}

void CKaPRTBase::Rebuild(Ref<CKaTexture>& slot, int width, int height, int format, int resizeFlags) const {
    if (slot) return ReallocateTexture(*slot, width, height, format, resizeFlags);

    CKaResMng& resources = *m_pass->GetEnvi()->GetResManager();
    const int id = resources.LoadTextureMem(nullptr, width, height, format, kBuiltInTextureFlags.target);
    slot = Ref<CKaTexture>::Share(resources.FindTexture(nullptr, id));
}

void CKaPRTBase::Discard(Ref<CKaTexture>& slot) {
    if (slot) slot->Unregister();
    slot = nullptr;
}

int CKaPRTPlaneReflect::Run() {
    skematrix mirror;
    KEMatrixReflect(&mirror, &m_plane);
    Viewpoint viewpoint = GetPass()->GetViewpoint();
    viewpoint.view = mirror * viewpoint.view;
    viewpoint.position = KETransformPoint(mirror, viewpoint.position);

    // Culling goes by the untilted projection. Mirroring has turned its planes inside out.
    sKECULLINFO frustum = FrustumOf(viewpoint);
    for (skeplane& plane : frustum.planeFrustum) plane = {-plane.a, -plane.b, -plane.c, -plane.d};

    ClipAtPlane(viewpoint, m_plane);
    return Draw(viewpoint, frustum);
}

int CKaPRTSolid::RebuildTxu(int width, int height, int format) {
    CKaPRTBase::RebuildTxu(width, height, format);
    Rebuild(m_depth, width, height, kFormatDepth, kTextureNearest);
    return 0;
}

void CKaPRTSolid::SetNeedDepth(bool need) {
    if (!need) {
        Discard(m_depth);
    } else if (m_color && !m_depth) {
        Rebuild(m_depth, m_color->GetWidth(), m_color->GetHeight(), kFormatDepth, kTextureNearest);
    }
}
