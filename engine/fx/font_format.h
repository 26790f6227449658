#pragma once

#include <cstdint>

// The font template file: a header, then chunks that each begin with a 32-bit tag. A string is one length byte
// followed by that many characters.

struct FontHeader {
    uint32_t totalLength;
    uint8_t unused0[4];
    uint16_t pageWidth, pageHeight;
    uint16_t extra[2];  // kept, but of no use to layout
    uint8_t unused1[16];
};
static_assert(sizeof(FontHeader) == 32);

enum eFontChunk : uint32_t {
    kFontGlyphs = 1,  // an int32 count, then that many FontGlyph
    kFontPages = 2,   // an int32 count, then that many texture names
    kFontName = 3,    // one string
};

struct FontGlyph {
    uint16_t code, page;
    int16_t offsetX, offsetY;  // of the top left corner from the pen; y counts downward
    int16_t advance;
    uint8_t unused[2];
    uint16_t u, v, width, height;  // on the page, in pixels
};
static_assert(sizeof(FontGlyph) == 20);
