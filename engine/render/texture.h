#pragma once

#include <GLES2/gl2.h>

#include "engine/render/image.h"
#include "engine/scene/resource_table.h"

class CKaEnvi;

/// The flag word of texture loading: a filter, plus a wrap mode for a texture that is made from memory.
enum eTextureFlags {
    kTextureClamp = kWrapClamp,
    kTextureMirror = kWrapMirror,
    kTextureWrapMask = 0x003,
    kTextureNearest = 0x000,
    kTextureLinear = 0x100,
    kTextureMipmapped = 0x200,  // linear for a picture of one level
    kTextureTrilinear = 0x300,  // the same
    kTextureFilterMask = 0x300,
};

/// A picture on the GPU. The two libraries fill textures differently, and each has only its own operations.
class CKaTexture : public Resource {
public:
    /// The size of level 0; 0 until the texture has storage.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// An eImageFormat.
    int GetFormat() const { return m_format; }

    // --- In libtarn_hdr only. All return 0, whether or not the upload succeeds.

    /// Replaces the picture; `flags` are eTextureFlags.
    int Update(const CKaImage* image, int flags);
    /// Writes one level of `image` into the same level at (x, y).
    int UpdateSub(const CKaImage* image, int level, int x, int y);
    /// Replaces the picture by storage of that size with undefined pixels.
    int Resize(int width, int height, int format, int flags);

    // --- In libtarn_sea only

    /// Replaces the picture by storage of that size, keeping filter and wrap. Returns -1 when it cannot be had.
    int Resize(int width, int height, int format);
    enum eContentError { kWrongFormat = -1, kDoesNotFit = -2 };
    /// Writes the largest level of `image` at (x, y). Returns 0 or an eContentError: kWrongFormat also when either
    /// is compressed, since GL writes no pixels into compressed storage.
    int SetContent(const CKaImage* image, int x, int y);

protected:
    explicit CKaTexture(CKaEnvi* envi) : m_envi(envi) {}

    CKaEnvi* m_envi;

private:
    friend class CKaGLRender;

    void Describe(int width, int height, int format, GLenum compressedFormat) {
        m_width = width;
        m_height = height;
        m_format = format;
        m_compressedFormat = compressedFormat;
    }

    int m_width = 0, m_height = 0;
    int m_format = kFormatNone;
    GLenum m_compressedFormat = 0;  // of level 0
};

/// What every texture is: the owner of a GL name.
class CKaTextureGL final : public CKaTexture {
public:
    explicit CKaTextureGL(CKaEnvi* envi) : CKaTexture(envi) { glGenTextures(1, &m_name); }

    GLuint GetName() const { return m_name; }

private:
    friend class CKaGLRender;

    ~CKaTextureGL() override;

    GLuint m_name = 0;
};

/// 0 for no texture.
inline GLuint GLNameOf(const CKaTexture* texture) {
    return texture ? static_cast<const CKaTextureGL*>(texture)->GetName() : 0;
}
