/*
 * Checks an image against the driver's limits, defines or patches texture levels from its pixels,
 * and sets the sampling state. The size checks need a current GL context but no bound texture,
 * while the other steps act on the one bound to GL_TEXTURE_2D. A level's own compressedFormat, not
 * the format argument, decides whether it takes the compressed path.
 */
#include "engine/render/texture_upload.h"

#include <GLES2/gl2ext.h>

#include "runtime/base/log.h"

namespace {

GLint ToGLWrap(int hint) {
    if (hint == kWrapClamp) return GL_CLAMP_TO_EDGE;
    return hint == kWrapMirror ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

/// GL takes rows to be padded to four bytes unless told otherwise.
void ExpectTightRows() { glPixelStorei(GL_UNPACK_ALIGNMENT, 1); }

}  // namespace

bool FitsTexture(int width, int height, int format, int glLevel) {
    // Bounds the shift below, which is undefined for a negative count or one as wide as the GLint.
    constexpr int kMostLevels = 31;
    const int bytesPerPixel = kacf_to_glfmt(format).bytesPerPixel;
    if (bytesPerPixel == 0 || width <= 0 || height <= 0 || glLevel < 0 || glLevel >= kMostLevels) return false;

    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The limit halves with each level: if the driver takes 4096, a picture for level 2 may
    // measure at most 1024 on a side.
    largest >>= glLevel;
    return width <= largest && height <= largest && PixelBytes(width, height, bytesPerPixel) <= kMaxBufferSize;
}

bool CanUpload(const CKaImage& image, int firstLevel) {
    if (image.GetLevels().empty()) {
        KaLog(kLogError, "KE_GR:Image no content!");
        return false;
    }
    int glLevel = firstLevel;
    for (const ska_image_mips& level : image.GetLevels()) {
        // The level number counts on from firstLevel, so with firstLevel 1 even the first picture
        // is held to half the limit.
        if (!FitsTexture(level.width, level.height, image.GetFormat(), glLevel++)) return false;
    }
    return true;
}

void UploadLevel(int glLevel, const ska_image_mips& level, int format) {
    if (level.compressedFormat) {
        // GL insists on the exact size, whereas a file may pad its blocks.
        GLsizei size = level.size;
        if (level.compressedFormat == GL_ETC1_RGB8_OES)
            size = static_cast<GLsizei>(Etc1Bytes(level.width, level.height));
        glCompressedTexImage2D(GL_TEXTURE_2D, glLevel, level.compressedFormat, level.width, level.height, 0, size,
                               level.data.get());
        return;
    }
    const PixelLayout layout = kacf_to_glfmt(format);
    ExpectTightRows();
    // OpenGL ES 2 wants the internal format to equal the pixel format, hence layout.format in both
    // places.
    glTexImage2D(GL_TEXTURE_2D, glLevel, layout.format, level.width, level.height, 0, layout.format, layout.type,
                 level.data.get());
}

void UploadRegion(int glLevel, int x, int y, const ska_image_mips& level, int format) {
    const PixelLayout layout = kacf_to_glfmt(format);
    if (level.compressedFormat || !level.data || !layout.format) return;
    ExpectTightRows();
    glTexSubImage2D(GL_TEXTURE_2D, glLevel, x, y, level.width, level.height, layout.format, layout.type,
                    level.data.get());
}

void SetSampling(const CKaImage& image, int filterIndex) {
    constexpr int kNearest = 0, kFirstMipmapped = 2;
    const GLint magnification = filterIndex == kNearest ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter on a texture that has just its base level makes it incomplete, and it would
    // sample as black. Such an image falls back to the plain filter.
    const bool mipmapped = filterIndex >= kFirstMipmapped && image.GetLevels().size() > 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGLWrap(image.GetWrapModeS()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGLWrap(image.GetWrapModeT()));
}
