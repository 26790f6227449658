/*
 * Carries out the state changes that the cache could not absorb, directs drawing to textures or
 * the screen, and keeps the effect table. A request is stored in its cache first and reaches GL if
 * the value differs, so the two agree as long as deleted names are forgotten here too. Resize
 * hands the surface size to the OS layer, and SetRenderTarget reads it back for the screen. One
 * frame buffer object serves the texture targets in turn. The renderer's context must be current
 * for the GL calls.
 */
#include "engine/render/renderer.h"

#include <cassert>

#include "engine/effect/effect.h"
#include "engine/render/buffer_pools.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_manager.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"

namespace {

struct BlendFactors {
    GLenum source, destination;
};

// Indexed directly by eBlendMode, so the rows must keep the order of that enum. SetBlendMode has
// checked the range before ApplyBlendMode reads a row.
constexpr BlendFactors kBlendFactors[] = {
    {GL_ONE, GL_ZERO},                       // kBlendOff
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},  // kBlendAlpha
    {GL_DST_COLOR, GL_ZERO},                 // kBlendModulate
    {GL_SRC_ALPHA, GL_ONE},                  // kBlendAdditive
};

void SetViewport(const siRect* rect, int fullWidth, int fullHeight) {
    const siRect viewport = rect ? *rect : siRect{0, fullWidth, 0, fullHeight};
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

// A null texture has name 0, which detaches whatever an earlier target left at this attachment.
void AttachTexture(GLenum attachment, const CKaTexture* texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, GLNameOf(texture), 0);
}

}  // namespace

CKaGLRender::CKaGLRender(CKaEnvi* envi) : m_envi(envi) {}

void CKaGLRender::ReleaseObjects() {
    m_effects.clear();
    if (m_frameBuffer) glDeleteFramebuffers(1, &m_frameBuffer);
    m_frameBuffer = 0;
}

int CKaGLRender::Resize(const siRect* rect) {
    // A failed query leaves the size as it was.
    EGLint width = m_width, height = m_height;
    eglQuerySurface(m_display, m_surface, EGL_WIDTH, &width);
    eglQuerySurface(m_display, m_surface, EGL_HEIGHT, &height);
    // The viewport is set further down, so a new `rect` with an unchanged surface size has no
    // effect.
    if (width == m_width && height == m_height) return kSizeUnchanged;

    m_width = width;
    m_height = height;
    COSAndroid& os = *m_envi->GetOSInterface();
    os.SetResolution(width, height);
    SetViewport(rect, width, height);
    if (m_envi->GetEntryParam().orientationSender == 0) os.SetLandscape(width >= height);

    KaLog(kLogWarning, "KE_E2:RESIZE> %d %d", width, height);
    return width > height ? kSizeLandscape : kSizePortrait;
}

// --- State

void CKaGLRender::ApplyBlendMode(int mode) {
    // The on/off switch has its own cache: going from kBlendAlpha to kBlendAdditive leaves
    // GL_BLEND alone and changes just the factors.
    Switch(m_blending, GL_BLEND, mode != kBlendOff);
    glBlendFunc(kBlendFactors[mode].source, kBlendFactors[mode].destination);
}

void CKaGLRender::SetDepthTest(int on) {
    // The stored byte decides, not `on`: 256 is kept as 0 and so disables the test.
    if (m_depthTest.Change(on)) m_depthTest.Get() ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
}

void CKaGLRender::SetDepthWrite(int on) {
    if (m_depthWrite.Change(on)) glDepthMask(m_depthWrite.Get());
}

void CKaGLRender::SelectUnit(int unit) {
    if (m_activeUnit.Change(unit)) glActiveTexture(GL_TEXTURE0 + unit);
}

void CKaGLRender::BindTextureNow(int unit, GLuint name) {
    // glBindTexture acts on the active unit, so the unit comes first. BindTexture2D has already
    // stored the name; a direct call would leave m_unitTextures behind.
    SelectUnit(unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

void CKaGLRender::BindForUpload(GLuint name) {
    // The texture may sit on unit 0 already while another unit is active.
    SelectUnit(0);
    BindTexture2D(0, name);
}

void CKaGLRender::SetAttribArrays(unsigned slots) {
    // The XOR leaves the slots that differ. From 0b0011 to 0b0110 it gives 0b0101: slot 0 is
    // disabled, slot 2 enabled, and slot 1 costs no call.
    const unsigned changed = std::exchange(m_attribArrays, slots) ^ slots;
    for (GLuint slot = 0; changed >> slot; ++slot) {
        if (!(changed >> slot & 1)) continue;
        slots >> slot & 1 ? glEnableVertexAttribArray(slot) : glDisableVertexAttribArray(slot);
    }
}

void CKaGLRender::ForgetTexture(GLuint name) {
    // GL itself puts name 0 on the units that held a deleted texture, so the cache just follows.
    // One texture may sit on several units, hence no early exit.
    for (CachedName& bound : m_unitTextures) {
        if (bound.Get() == name) bound.Change(0);
    }
}

void CKaGLRender::ForgetProgram(GLuint name) {
    // Unlike a texture, a deleted program lives on for as long as it is in use.
    if (m_program.Get() == name) SetProgram(0);
}

// glClear obeys the depth mask: kClearDepth has no effect while depth writing is off.
void CKaGLRender::ClearBuffer(const CKEVec4* color, int flags) {
    glClearColor(color->x, color->y, color->z, color->w);
    glClear((flags & kClearColor ? GL_COLOR_BUFFER_BIT : 0) | (flags & kClearDepth ? GL_DEPTH_BUFFER_BIT : 0) |
            (flags & kClearStencil ? GL_STENCIL_BUFFER_BIT : 0));
}

// --- Targets

int CKaGLRender::SetRenderTarget(CKaTexture* color, CKaTexture* depth, int flags, const siRect* rect) {
    if (!m_frameBuffer) glGenFramebuffers(1, &m_frameBuffer);

    if (!color && !depth) {
        int width = 0, height = 0;
        m_envi->GetOSInterface()->GetResolution(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SetViewport(rect, width, height);
        return 0;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    AttachTexture(GL_COLOR_ATTACHMENT0, color);
    // Depth alone, as for a shadow pass: the viewport is the whole depth texture, and `rect` and
    // `flags` play no part.
    if (!color) {
        AttachTexture(GL_DEPTH_ATTACHMENT, depth);
        SetViewport(nullptr, depth->GetWidth(), depth->GetHeight());
        return 0;
    }

    AttachDepth(*color, depth, flags);
    // On -1 the incomplete frame buffer stays bound and the viewport is still the earlier one, so
    // the caller must set another target before drawing.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return -1;
    SetViewport(rect, color->GetWidth(), color->GetHeight());
    return 0;
}

void CKaGLRender::AttachDepth(const CKaTexture& color, const CKaTexture* depth, int flags) {
    if (depth) return AttachTexture(GL_DEPTH_ATTACHMENT, depth);

    const CKaDepthBuffer* pooled = nullptr;
    if (flags & kTargetPooledDepth)
        pooled = m_envi->GetResManager()->GetDepthBuffer(color.GetWidth(), color.GetHeight());
    // Name 0 is attached when no pooled buffer is wanted or found. This clears the depth of the
    // previous target, whose size may not match the new colour texture.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pooled ? pooled->GetName() : 0);
}

int CKaGLRender::RetrieveRenderTarget() {
    // The viewport stays that of the texture target; SetRenderTarget with two nulls resets it as
    // well.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

int CKaGLRender::Snapshot(int, int, int, char*) {
    glGetError();
    return 0;
}

// --- Effects

int CKaGLRender::AppendEffect2(Ref<CKaEffect2> effect) {
    if (!effect) return 0;
    effect->SetRenderer(this);
    const int id = effect->GetID();
    m_effects[id] = std::move(effect);
    return 0;
}

CKaEffect2* CKaGLRender::CallEffect(int id) const {
    // Looking up with [] would insert a null entry for an unknown id, which the counter loops
    // below would then dereference. The table keeps its reference, so the caller borrows the
    // pointer.
    const auto entry = m_effects.find(id);
    return entry != m_effects.end() ? entry->second.Get() : nullptr;
}

void CKaGLRender::InitCounters() {
    for (const auto& [id, effect] : m_effects) effect->ResetDrawCount();
}

int CKaGLRender::GetCounters(sStatistics* statistics) const {
    // Adds to what is there: two calls with no InitCounters between them turn 300 drawn indices
    // into 600.
    for (const auto& [id, effect] : m_effects) statistics->indices += effect->GetDrawCount();
    return 0;
}
