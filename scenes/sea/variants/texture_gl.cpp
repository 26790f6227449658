// Textures as libtarn_sea has them: made and filled in one call, and padded to sides that are powers of two.

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture_factory.h"
#include "engine/render/texture_upload.h"
#include "math/scalar.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"

namespace {

/// A bit of the flag word that marks the engine's own textures, and its place among the creation flags.
/// It is passed along, but changes nothing.
constexpr int kTextureInternal = 0x1000;
constexpr int kCreateInternal = 0x100;

constexpr int kWordFilterShift = 8;
constexpr int kCreateFilterShift = 2;
constexpr int kFilterIndexMask = kTextureFilterMask >> kWordFilterShift;
constexpr int kLinearFilterIndex = kTextureLinear >> kWordFilterShift;

int ToCreationFlags(int word) {
    const int wrap = word & kTextureWrapMask;
    return (word & kTextureFilterMask) >> kWordFilterShift << kCreateFilterShift | (wrap <= kWrapMirror ? wrap : 0) |
           (word & kTextureInternal ? kCreateInternal : 0);
}

/// The size of the texture's level 0. Compressed blocks cannot be written into a larger level, so they stay as they
/// are.
siPos StorageSize(const CKaImage& image) {
    const ska_image_mips& top = image.GetLevels()[0];
    if (top.compressedFormat) return {top.width, top.height};
    return {static_cast<int>(KEIGetNearestPower(top.width)), static_cast<int>(KEIGetNearestPower(top.height))};
}

void AllocateStorage(int width, int height, int format) { UploadLevel(0, {width, height, 0, 0, nullptr}, format); }

void UploadAllLevels(const CKaImage& image) {
    int errors = 0, glLevel = 0;
    for (const ska_image_mips& level : image.GetLevels()) {
        const int compressed = static_cast<int>(level.compressedFormat);
        if (compressed) KaLog(kLogFatal, "KE_GR:CpTxImg[MIP %2d]:fmt=%d,len=%d", glLevel, compressed, level.size);
        UploadLevel(glLevel, level, image.GetFormat());
        errors += static_cast<int>(glGetError());
        if (compressed && errors) KaLog(kLogFatal, "KE_GR:TxImg[MIP %2d]Err: %d", glLevel, errors);
        ++glLevel;
    }
}

/// Uploads the first level alone. Like the other upload it consumes GL's errors, but it reports none.
void UploadPadded(const CKaImage& image, siPos size) {
    AllocateStorage(size.x, size.y, image.GetFormat());
    glGetError();
    UploadRegion(0, 0, 0, image.GetLevels()[0], image.GetFormat());
    glGetError();
}

}  // namespace

const BuiltInTextureFlags kBuiltInTextureFlags = {
    kTextureInternal | kTextureNearest,
    kTextureInternal | kTextureLinear,
    kTextureInternal | kTextureMipmapped | kTextureClamp,
    kTextureInternal | kTextureLinear | kTextureClamp,
};

Ref<CKaTexture> MakeTexture(CKaEnvi& envi, const CKaImage& image, int flags) {
    CKaGLRender* renderer = envi.GetRender();
    Ref<CKaTexture> texture = renderer ? renderer->CreateTexture(&image, ToCreationFlags(flags)) : nullptr;
    if (!texture || texture->GetWidth() == 0) return nullptr;
    return texture;
}

void ReallocateTexture(CKaTexture& texture, int width, int height, int format, int) {
    texture.Resize(width, height, format);
}

Ref<CKaTexture> CKaGLRender::CreateTexture(const CKaImage* image, int flags) {
    Ref<CKaTexture> texture = MakeRef<CKaTextureGL>(m_envi);
    if (!texture) return nullptr;
    texture->Describe(0, 0, image->GetFormat(), 0);
    BindForUpload(GLNameOf(texture.Get()));
    if (!CanUpload(*image)) return texture;

    const siPos size = StorageSize(*image);
    if (!FitsTexture(size.x, size.y, image->GetFormat())) return texture;

    const ska_image_mips& top = image->GetLevels()[0];
    int filterIndex = flags >> kCreateFilterShift & kFilterIndexMask;
    if (size.x == top.width && size.y == top.height) {
        UploadAllLevels(*image);
    } else {
        UploadPadded(*image, size);
        filterIndex = std::min(filterIndex, kLinearFilterIndex);
    }
    texture->Describe(size.x, size.y, image->GetFormat(), top.compressedFormat);
    SetSampling(*image, filterIndex);
    return texture;
}

int CKaTexture::Resize(int width, int height, int format) {
    if (!FitsTexture(width, height, format)) return -1;

    CKaGLRender& renderer = *m_envi->GetRender();
    Describe(width, height, format, 0);
    renderer.BindForUpload(GLNameOf(this));
    AllocateStorage(width, height, format);
    renderer.BindTexture2D(0, 0);
    return 0;
}

int CKaTexture::SetContent(const CKaImage* image, int x, int y) {
    if (image->GetLevels().empty() || image->GetFormat() != m_format) return kWrongFormat;
    const ska_image_mips& top = image->GetLevels()[0];
    // An ETC1 texture has the format of its decoded pixels, yet GL takes no pixels into it.
    if (top.compressedFormat || m_compressedFormat) return kWrongFormat;
    if (x < 0 || y < 0 || top.width > m_width - x || top.height > m_height - y) return kDoesNotFit;

    CKaGLRender& renderer = *m_envi->GetRender();
    renderer.BindForUpload(GLNameOf(this));
    UploadRegion(0, x, y, top, m_format);
    renderer.BindTexture2D(0, 0);
    return 0;
}

CKaTextureGL::~CKaTextureGL() {
    CKaGLRender* renderer = m_envi->FindRender();
    if (!renderer || !m_name) return;
    glDeleteTextures(1, &m_name);
    renderer->ForgetTexture(m_name);
}
