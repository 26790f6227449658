/*
 * Holds a line of text and has its font lay it out when something has changed. Setting the text or
 * the font only marks the layout stale, so several changes before an update cost one layout, and
 * either may be set first.
 */
#include "engine/fx/text_node.h"

#include <utility>

#include "engine/scene/resource_manager.h"
#include "runtime/base/utf8.h"

int CKaNodeLetter::Update(int flags, CKaSortNodes* lists, float dt) {
    UpdateSelf(dt);
    if (!matrices.empty()) KEMatrixCombineSRT(matrices.data(), &GetScale(), nullptr, &GetTrans());
    // The mark is cleared even without a font; SetFont sets it again.
    if (std::exchange(m_layoutStale, false) && m_font) m_font->Apply(this);
    return UpdateSon(flags, lists, dt);
}

CKaLetterTmpl* CKaNodeLetter::SetFont(const char* name) {
    const CKaResMng* resources = GetResources();
    CKaLetterTmpl* font = resources ? resources->FindLetter(name) : nullptr;
    if (font) {
        m_font = Ref<CKaLetterTmpl>::Share(font);
        m_layoutStale = true;
    }
    return font;
}

int CKaNodeLetter::SetString(const char* text) {
    if (!text) text = "";
    if (m_text == text) return 0;
    m_text = text;
    _convert();
    m_layoutStale = true;
    return 0;
}

void CKaNodeLetter::_convert() { m_codes = DecodeUtf8(m_text); }
