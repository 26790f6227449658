#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

/// The pixel layouts of images, textures and render targets. Rows are tightly packed.
enum eImageFormat {
    kFormatNone = 0,
    kFormatRGBA4444 = 1,
    kFormatRGB888 = 2,
    kFormatRGBA5551 = 3,
    kFormatRGB565 = 4,
    kFormatRGBA8888 = 5,
    kFormatAlpha8 = 7,
    kFormatDepth = 8,
};

enum eWrapMode { kWrapRepeat = 0, kWrapClamp = 1, kWrapMirror = 2 };

struct PixelLayout {
    GLenum format, type;
    int bytesPerPixel;
};

/// How GL knows a format id; all zero for an id that names no layout.
constexpr PixelLayout kacf_to_glfmt(int format) {
    switch (format) {
        case kFormatRGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2};
        case kFormatRGB888: return {GL_RGB, GL_UNSIGNED_BYTE, 3};
        case kFormatRGBA5551: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2};
        case kFormatRGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
        case kFormatRGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE, 4};
        case kFormatAlpha8: return {GL_ALPHA, GL_UNSIGNED_BYTE, 1};
        case kFormatDepth: return {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        default: return {};
    }
}

/// The same through outputs, either of which may be null.
inline void _ToGLFormat(int id, GLenum* format, GLenum* type) {
    const PixelLayout layout = kacf_to_glfmt(id);
    if (format) *format = layout.format;
    if (type) *type = layout.type;
}

constexpr uint64_t PixelBytes(uint32_t width, uint32_t height, int bytesPerPixel) {
    return uint64_t{width} * height * bytesPerPixel;
}

/// ETC1 keeps each block of 4 x 4 pixels in 8 bytes.
constexpr uint64_t Etc1Bytes(uint32_t width, uint32_t height) {
    return PixelBytes((width + 3) / 4, (height + 3) / 4, 8);
}
