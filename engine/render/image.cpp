/*
 * Recognises encoded pictures and keeps their decoded mip levels. Decode passes each level from
 * the decoder through Append, which keeps the list sorted from largest to smallest with one entry
 * per size.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "engine/render/zaz_decoder.h"

int _ProbeImageType(const void* data, size_t length) {
    const std::string_view bytes(static_cast<const char*>(data), data ? length : 0);
    const auto startsWith = [&](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };

    if (startsWith({kZazMagic, 3})) return kImageZaz;  // the fourth byte is the decoder's business
    if (startsWith("BM")) return kImageBitmap;
    if (startsWith("\xFF\xD8")) return kImageJpeg;
    return kImageUnknown;
}

int CKaImage::Append(int width, int height, KaBuffer<uint8_t> data, int size, GLenum compressedFormat) {
    // Has to come before the move empties the data. The flag is never cleared, even when a filled
    // level replaces the empty one.
    m_hasEmptyLevel |= !data;
    ska_image_mips level{width, height, compressedFormat, size, std::move(data)};

    // Stops at the first level that is not larger, comparing width before height: 4 x 4 added to 8
    // x 8 and 2 x 2 stops at 2 x 2 and goes in before it.
    const auto place = std::find_if(m_levels.begin(), m_levels.end(), [&](const ska_image_mips& other) {
        return std::tie(other.width, other.height) <= std::tie(width, height);
    });
    if (place != m_levels.end() && *place == level) {
        *place = std::move(level);
    } else {
        m_levels.insert(place, std::move(level));
    }
    return static_cast<int>(m_levels.size());
}

int CKaImage::Decode(const void* data, unsigned length, int type, int) {
    if (type != kImageZaz && type != kImageJpeg) return -1;
    CJTPDecoder decoder(data, length);
    if (!decoder.IsValid()) return -1;

    m_format = decoder.GetFormat();
    if (type == kImageZaz) decoder.GetUVHint(&m_wrapS, &m_wrapT);

    const int levelCount = type == kImageZaz ? decoder.GetMipLevels() : 1;
    for (int index = 0; index < levelCount; ++index) {
        SJTPMipmap level;
        decoder.GetImage(level, index);
        Append(level.width, level.height, std::move(level.data), level.size, level.compressedFormat);
    }

    // Looks over the whole list, including levels appended before this call.
    const auto holdsPixels = [](const ska_image_mips& level) { return level.data != nullptr; };
    return std::any_of(m_levels.begin(), m_levels.end(), holdsPixels) ? 0 : -1;
}

bool CKaImage::HasAlpha() const {
    const GLenum format = kacf_to_glfmt(m_format).format;
    return format == GL_RGBA || format == GL_ALPHA;
}
