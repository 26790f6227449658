#pragma once

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/render/texture_factory.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gl_spy.h"

/// A copy for the engine to own; null for no bytes.
inline KaBuffer<uint8_t> ToBuffer(const Bytes& bytes) {
    if (bytes.empty()) return nullptr;
    auto buffer = AllocateBuffer<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    return buffer;
}

inline Bytes RgbPixels(const std::vector<Rgb>& colors) {
    Bytes pixels;
    for (const Rgb& color : colors) {
        for (const int channel : {color.r, color.g, color.b}) pixels.push_back(channel);
    }
    return pixels;
}

/// An RGB image of one level.
inline Ref<CKaImage> RgbImage(int width, int height, const std::vector<Rgb>& colors) {
    auto image = MakeRef<CKaImage>(kFormatRGB888);
    image->Append(width, height, ToBuffer(RgbPixels(colors)));
    return image;
}

inline Ref<CKaImage> FlatImage(int width, int height, const Rgb& color) {
    return RgbImage(width, height, std::vector<Rgb>(static_cast<size_t>(width) * height, color));
}

/// The engine, with means to look at its textures and its GL state.
class RenderTest : public EngineTest {
protected:
    static GLint Integer(GLenum name) {
        GLint values[4] = {};
        glGetIntegerv(name, values);
        return values[0];
    }

    Ref<CKaTexture> TextureOf(const Ref<CKaImage>& image, int flags = kTextureNearest) {
        return MakeTexture(m_envi, *image, flags);
    }

    GLint ParameterOf(const CKaTexture& texture, GLenum name) {
        GLint value = 0;
        Renderer().BindForUpload(GLNameOf(&texture));
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    /// Draws a frame that the texture fills, and reads the pixel in the middle of one of its texels.
    Rgb TexelOf(CKaTexture& texture, int column, int row) {
        if (!m_backdrop) m_backdrop = AddMesh(SquareMesh(MeshColor(kWhite), kViewSide / 2));
        m_backdrop->GetMaterial(0)->BindStaticTexture(0, &texture);
        DrawFrame();
        m_backdrop->GetMaterial(0)->BindStaticTexture(0, nullptr);
        return ColorAt(((column + 0.5f) / texture.GetWidth() - 0.5f) * kViewSide,
                       (0.5f - (row + 0.5f) / texture.GetHeight()) * kViewSide);
    }

private:
    CKaNodeMesh* m_backdrop = nullptr;
};
