#pragma once

#include "engine/fx/font.h"
#include "engine/scene/node.h"

struct sLetterChar {
    float x, y, u, v;
};

constexpr int kVerticesPerGlyph = 6;

/// A text as triangles, ordered by the page that they sample.
struct TextLayout {
    Ref<CKaLetterTmpl> font;
    std::vector<sLetterChar> vertices;
    std::vector<int> pageCounts;  // the glyphs on each of the font's pages, then a 0
};

/// One line of text, drawn only as a layered node. Its translation and scale place it on the canvas, in pixels from
/// the top left with y pointing up; its rotation and its parent do not count.
class CKaNodeLetter final : public CKaNodeBase {
public:
    CKaNodeLetter() : CKaNodeBase(kLetterNode) {}

    int Update(int flags, CKaSortNodes* lists, float dt) override;

    /// Returns the loaded font of that name, or null, and then keeps the one it has.
    CKaLetterTmpl* SetFont(const char* name);
    /// UTF-8 of up to three bytes a character; null is empty. Returns 0.
    int SetString(const char* text);

    const std::vector<uint16_t>& GetCodes() const { return m_codes; }
    /// As of the last update.
    const TextLayout& GetLayout() const { return m_layout; }

    /// Values for the effect's "cu_" uniforms. Each update writes the text's place into the first matrix.
    std::vector<CKEVec4> colors = {CKEVec4(1.0f)};
    std::vector<CKEMatrix> matrices = {cIdenMtx};

private:
    friend class CKaLetterTmpl;

    void _convert();

    std::string m_text;
    std::vector<uint16_t> m_codes;
    Ref<CKaLetterTmpl> m_font;
    TextLayout m_layout;
    bool m_layoutStale = false;
};
