#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/writers/bytes.h"
#include "engine/fx/font_format.h"

/// A font template in plain terms. Nothing is validated but that no name is longer than 255 bytes.
struct FontDesc {
    std::string name;
    uint16_t pageWidth = 0, pageHeight = 0;
    std::vector<std::string> pages{};  // texture files, relative to the font's folder
    std::vector<FontGlyph> glyphs{};
};

/// The file: the header, then the glyphs, the pages and the name.
Bytes WriteFont(const FontDesc& font);
