#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/fx/font_format.h"
#include "engine/render/texture.h"

class CFileAgentBase;
class CKaNodeLetter;
class CKaVFile;

/// A bitmap font: where each glyph lies on its page textures, and how it sits on the line.
class CKaLetterTmpl final : public CRefCounter {
public:
    using sChrInfo = FontGlyph;

    explicit CKaLetterTmpl(CKaEnvi* envi = nullptr) : m_envi(envi) {}

    enum eLoadError { kNoEnvironment = -1, kUnusableFile = -2 };
    /// Reads a font file, and its pages from the agent's current folder. A page that cannot be loaded is replaced by
    /// plain white. Returns 0 or an eLoadError.
    int Load(CFileAgentBase* agent, const char* fileName);

    /// Lays the node's text out on one line, skipping characters that the font lacks. Returns 0.
    int Apply(CKaNodeLetter* node);

    const std::string& GetName() const { return m_name; }
    const std::vector<Ref<CKaTexture>>& GetPages() const { return m_pages; }

private:
    bool Parse(CKaVFile& file, std::vector<std::string>& pageNames);
    bool ParseGlyphs(CKaVFile& file);
    void LoadPages(const std::vector<std::string>& names);

    CKaEnvi* m_envi;
    std::string m_name;
    int m_pageWidth = 1, m_pageHeight = 1;
    std::map<unsigned, sChrInfo> m_glyphs;  // by character code
    std::vector<Ref<CKaTexture>> m_pages;
};
