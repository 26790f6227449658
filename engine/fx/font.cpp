/*
 * Reads a bitmap font from a chunked file and turns text into textured triangles. Loading collects
 * glyphs by character code and page names in file order, then adds one texture per name; a glyph's
 * page number is an index into those. Applying the font walks a node's codes with a pen, sorts the
 * placed glyphs by page and writes their vertices into the node's layout.
 */
#include "engine/fx/font.h"

#include <algorithm>

#include "engine/fx/text_node.h"
#include "engine/render/texture_factory.h"
#include "engine/scene/resource_manager.h"
#include "runtime/env/environment.h"
#include "runtime/files/virtual_file.h"

namespace {

constexpr int kPlaceholderSide = 4;
constexpr float kUnitsPerPixel = 0.5f;  // of the glyphs, on the canvas

/// A glyph at its place on the line, in the font's pixels with y pointing up.
struct sTC {
    float x, y;
    const FontGlyph* glyph;
};

bool TakeString(CKaVFile& file, std::string& text) {
    uint8_t length;
    if (!file.Take(length)) return false;
    text.resize(length);
    return file.TakeBytes(text.data(), length);
}

// A count of zero or less reads as an empty list.
bool TakeStrings(CKaVFile& file, std::vector<std::string>& texts) {
    int32_t count;
    if (!file.Take(count)) return false;
    for (; count > 0; --count) {
        if (!TakeString(file, texts.emplace_back())) return false;
    }
    return true;
}

Ref<CKaTexture> MakePlaceholder(CKaEnvi& envi) {
    constexpr size_t kSize = PixelBytes(kPlaceholderSide, kPlaceholderSide, 4);
    auto pixels = AllocateBuffer<uint8_t>(kSize);
    if (pixels) std::fill_n(pixels.get(), kSize, 0xFF);

    CKaImage image(kFormatRGBA8888);
    image.Append(kPlaceholderSide, kPlaceholderSide, std::move(pixels));
    return MakeTexture(envi, image, kTextureNearest);
}

// Writes two triangles. y falls while v grows, since the line's y points up and the page's down. A
// glyph 20 pixels wide at x = 10 spans 5 to 15 on the canvas; with u = 64 on a page 256 wide, it
// samples from 0.25 to about 0.33.
void AppendQuad(const sTC& placed, float pageWidth, float pageHeight, std::vector<sLetterChar>& vertices) {
    const FontGlyph& glyph = *placed.glyph;
    const auto corner = [&](float right, float down) {
        const float x = right * glyph.width, y = down * glyph.height;
        return sLetterChar{kUnitsPerPixel * (placed.x + x), kUnitsPerPixel * (placed.y - y), (glyph.u + x) / pageWidth,
                           (glyph.v + y) / pageHeight};
    };
    vertices.insert(vertices.end(),
                    {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 0), corner(1, 1), corner(0, 1)});
}

}  // namespace

int CKaLetterTmpl::Load(CFileAgentBase* agent, const char* fileName) {
    if (!m_envi) return kNoEnvironment;

    const FileData data = agent->ReadFile(fileName);
    CKaVFile file(data.bytes.get(), static_cast<int>(data.size));
    std::vector<std::string> pageNames;
    if (!Parse(file, pageNames)) return kUnusableFile;
    LoadPages(pageNames);
    return 0;
}

bool CKaLetterTmpl::Parse(CKaVFile& file, std::vector<std::string>& pageNames) {
    FontHeader header;
    if (!file.Take(header)) return false;
    // At least 1, because AppendQuad divides by both.
    m_pageWidth = std::max<int>(header.pageWidth, 1);
    m_pageHeight = std::max<int>(header.pageHeight, 1);

    // Any other tag has no body.
    uint32_t tag;
    // Reaching the stated length or running out of tags ends the loop normally; only a chunk that
    // cannot be read fails the load.
    while (static_cast<uint32_t>(file.GetPosition()) < header.totalLength && file.Take(tag)) {
        if (tag == kFontGlyphs && !ParseGlyphs(file)) return false;
        if (tag == kFontPages && !TakeStrings(file, pageNames)) return false;
        if (tag == kFontName && !TakeString(file, m_name)) return false;
    }
    return true;
}

bool CKaLetterTmpl::ParseGlyphs(CKaVFile& file) {
    int32_t count;
    std::vector<FontGlyph> glyphs;
    if (!file.Take(count) || !file.Take(glyphs, std::max(count, 0))) return false;
    // A code that comes again replaces the earlier glyph.
    for (const FontGlyph& glyph : glyphs) m_glyphs[glyph.code] = glyph;
    return true;
}

void CKaLetterTmpl::LoadPages(const std::vector<std::string>& names) {
    CKaResMng& resources = *m_envi->GetResManager();
    Ref<CKaTexture> placeholder;
    for (const std::string& name : names) {
        CKaTexture* page = resources.FindTexture(nullptr, resources.LoadTexture(name.c_str(), kTextureLinear));
        // Made at the first failure and shared by later ones.
        if (!page && !placeholder) placeholder = MakePlaceholder(*m_envi);
        // Every name adds an entry, loaded or not, so that the glyphs' page numbers stay aligned.
        m_pages.push_back(page ? Ref<CKaTexture>::Share(page) : placeholder);
    }
}

int CKaLetterTmpl::Apply(CKaNodeLetter* node) {
    std::vector<sTC> line;
    float pen = 0;
    for (const uint16_t code : node->GetCodes()) {
        const auto entry = m_glyphs.find(code);
        // A skipped character does not move the pen. The page check also keeps the index into
        // `pageCounts` in range.
        if (entry == m_glyphs.end() || entry->second.page >= m_pages.size()) continue;
        const FontGlyph& glyph = entry->second;
        // Offsets shift the glyph but not the pen: with an advance of 10 and an offsetX of 1, two
        // glyphs start at 1 and 11.
        line.push_back({pen + glyph.offsetX, -static_cast<float>(glyph.offsetY), &glyph});
        pen += glyph.advance;
    }
    // Stable, so glyphs on the same page keep their reading order.
    std::stable_sort(line.begin(), line.end(),
                     [](const sTC& a, const sTC& b) { return a.glyph->page < b.glyph->page; });

    TextLayout& layout = node->m_layout;
    // The layout holds its own reference, so its vertices stay paired with the right pages if the
    // node gets another font before its next update.
    layout.font = Ref<CKaLetterTmpl>::Share(this);
    layout.pageCounts.assign(m_pages.size() + 1, 0);
    layout.vertices.clear();
    for (const sTC& placed : line) {
        ++layout.pageCounts[placed.glyph->page];
        AppendQuad(placed, m_pageWidth, m_pageHeight, layout.vertices);
    }
    return 0;
}
