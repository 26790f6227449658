// Textures as libtarn_hdr has them: made empty, then filled as often as needed, at the picture's own size.

#include "engine/render/renderer.h"
#include "engine/render/texture_factory.h"
#include "engine/render/texture_upload.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"

namespace {

// Moves the filter bits down to 0 to 3: kTextureTrilinear, 0x300, becomes 3.
constexpr int kFilterShift = 8;

void Trace(int step) { KaLog(kLogWarning, "gr %d", step); }

}  // namespace

// In the order of the struct's fields: noise, target, pooled, blank.
const BuiltInTextureFlags kBuiltInTextureFlags = {
    kTextureMipmapped,
    kTextureLinear,
    kTextureMipmapped | kTextureClamp,
    kTextureMipmapped,
};

Ref<CKaTexture> MakeTexture(CKaEnvi& envi, const CKaImage& image, int flags) {
    CKaGLRender* renderer = envi.GetRender();
    Ref<CKaTexture> texture;
    if (!renderer || renderer->CreateTexture(&texture) < 0) return nullptr;
    // On failure the local reference is the last one, so the texture and its GL name go with it.
    if (renderer->UpdateTexture2D(texture.Get(), &image, 0, flags) < 0) return nullptr;
    return texture;
}

void ReallocateTexture(CKaTexture& texture, int width, int height, int format, int flags) {
    texture.Resize(width, height, format, flags);
}

int CKaGLRender::CreateTexture(Ref<CKaTexture>* out) {
    *out = MakeRef<CKaTextureGL>(m_envi);
    return *out ? 0 : -1;
}

int CKaGLRender::DeleteTexture(CKaTexture* texture) {
    // The object may outlive this call while others hold references. With its name at 0, the
    // destructor will not delete it a second time.
    const GLuint name = std::exchange(static_cast<CKaTextureGL*>(texture)->m_name, 0);
    glDeleteTextures(1, &name);
    ForgetTexture(name);
    return 0;
}

int CKaGLRender::UpdateTexture2D(CKaTexture* texture, const CKaImage* image, int firstLevel, int flags) {
    // The checks come before Describe, so a refused image leaves the recorded size and format
    // alone.
    if (!GLNameOf(texture) || !image || !CanUpload(*image, firstLevel)) return -1;

    const auto& levels = image->GetLevels();
    texture->Describe(levels[0].width, levels[0].height, image->GetFormat(), levels[0].compressedFormat);
    BindForUpload(GLNameOf(texture));
    KaLog(kLogError, "KE_GR:UpdateTex2D:GLID=%d,Mips=%d.", static_cast<int>(GLNameOf(texture)),
          static_cast<int>(levels.size()));

    // Image levels are shifted by `firstLevel`: with 1, three levels become GL levels 1, 2 and 3.
    int glLevel = firstLevel;
    for (const ska_image_mips& level : levels) UploadLevel(glLevel++, level, image->GetFormat());

    Trace(0);
    Trace(1);
    if (levels.size() == 1 && !(flags & kTextureLinear)) {
        Trace(2);
        Trace(3);
    }
    Trace(4);
    SetSampling(*image, (flags & kTextureFilterMask) >> kFilterShift);
    // Unit 0 is left with name 0, so a draw that follows must bind its texture again.
    BindTexture2D(0, 0);
    Trace(5);
    return 0;
}

int CKaGLRender::UpdateSubTexture2D(CKaTexture* texture, const CKaImage* image, int level, int x, int y) {
    if (!GLNameOf(texture) || !image) return 0;

    BindForUpload(GLNameOf(texture));
    const auto& levels = image->GetLevels();
    // The cast turns a negative level into a huge number, so one comparison rejects both ends of
    // the range.
    if (static_cast<size_t>(level) < levels.size()) UploadRegion(level, x, y, levels[level], image->GetFormat());
    BindTexture2D(0, 0);
    return 0;
}

int CKaTexture::Update(const CKaImage* image, int flags) {
    // The result is dropped: a refused image shows only in the unchanged size and format.
    m_envi->GetRender()->UpdateTexture2D(this, image, 0, flags);
    return 0;
}

int CKaTexture::UpdateSub(const CKaImage* image, int level, int x, int y) {
    return m_envi->GetRender()->UpdateSubTexture2D(this, image, level, x, y);
}

int CKaTexture::Resize(int width, int height, int format, int flags) {
    CKaImage storage(format);
    // A level with null pixels takes the ordinary upload path and so reserves storage without
    // filling it.
    storage.Append(width, height, nullptr);
    return Update(&storage, flags);
}

CKaTextureGL::~CKaTextureGL() {
    CKaGLRender* renderer = m_envi->FindRender();
    // Name 0 means that DeleteTexture has run already. Without a renderer no GL call is made.
    if (renderer && m_name) renderer->DeleteTexture(this);
}
