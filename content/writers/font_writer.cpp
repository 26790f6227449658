/*
 * Packs a font's description into one block of bytes, reserving the header as zeros and
 * overwriting it at the end, when the total length is known.
 */
#include "content/writers/font_writer.h"

#include <cassert>

namespace {

// One byte of length, then the text without a NUL; the length could not state more than 255.
void AppendString(Bytes& out, const std::string& text) {
    assert(text.size() <= UINT8_MAX);
    Append(out, static_cast<uint8_t>(text.size()));
    AppendArray(out, text.data(), text.size());
}

void BeginList(Bytes& out, eFontChunk tag, size_t count) {
    Append(out, tag);
    Append(out, static_cast<int32_t>(count));
}

}  // namespace

Bytes WriteFont(const FontDesc& font) {
    Bytes out;
    AppendZeros(out, sizeof(FontHeader));

    // Each section opens with its tag, and a list's count follows it.
    BeginList(out, kFontGlyphs, font.glyphs.size());
    AppendArray(out, font.glyphs);

    BeginList(out, kFontPages, font.pages.size());
    for (const std::string& page : font.pages) AppendString(out, page);

    Append(out, kFontName);
    AppendString(out, font.name);

    FontHeader header{};
    header.totalLength = EndOffset(out);
    header.pageWidth = font.pageWidth;
    header.pageHeight = font.pageHeight;
    Overwrite(out, 0, header);
    return out;
}
