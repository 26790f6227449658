/*
 * Keeps the description of an effect and builds a GL program from it for each set of defines that
 * a draw asks for. The setters come first, because a variant stores its uniform locations by
 * position in m_uniforms and is not rebuilt when the description changes. A draw goes through
 * UseVariant, which finds or builds the variant and makes its program current. A variant that
 * failed stays in m_variants with program 0, which is how later draws recognise it.
 */
#include "engine/effect/effect.h"

#include <algorithm>
#include <cstring>

#include "runtime/base/log.h"

namespace {

constexpr int kDefineBits = 16;

std::string CutName(const char* name) { return name ? std::string(name, strnlen(name, CKaEffect2::kLongestName)) : ""; }

void LogFailure(const char* headline, GLuint object, PFNGLGETSHADERINFOLOGPROC getInfoLog) {
    char info[1024] = "";
    getInfoLog(object, sizeof(info), nullptr, info);
    gKaLog.Append(kLogFatal, nullptr, headline);
    gKaLog.Append(kLogFatal, nullptr, info);
}

bool Compile(GLuint shader, unsigned defines, const std::string& source, const char* failure) {
    // Places without a define stay empty strings, as GL joins all 17 pieces. With defines 5,
    // pieces 0 and 2 hold D_FOG and D_CLIPA, and the source comes after them.
    std::array<const char*, kDefineBits + 1> lines;
    lines.fill("");
    for (size_t bit = 0; bit < std::size(kDefineLines); ++bit) {
        if (defines >> bit & 1) lines[bit] = kDefineLines[bit];
    }
    lines.back() = source.c_str();
    glShaderSource(shader, lines.size(), lines.data(), nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) LogFailure(failure, shader, glGetShaderInfoLog);
    return compiled;
}

// Each name is zeroed as it is deleted, so a second call, as when the destructor meets a failed
// variant, does nothing.
void DeleteObjects(s_eff2_shader& variant) {
    if (variant.program) glDeleteProgram(std::exchange(variant.program, 0));
    if (variant.vertexShader) glDeleteShader(std::exchange(variant.vertexShader, 0));
    if (variant.fragmentShader) glDeleteShader(std::exchange(variant.fragmentShader, 0));
}

}  // namespace

CKaEffect2::~CKaEffect2() {
    for (s_eff2_shader& variant : m_variants) {
        // This comes before the deletion, after which GL may give the same number to a new
        // program. An effect without variants does not get here, so it needs no renderer.
        m_renderer->ForgetProgram(variant.program);
        DeleteObjects(variant);
    }
}

// --- Description

int CKaEffect2::SetVS(const char* source) {
    m_vertexSource = source;
    return 0;
}

int CKaEffect2::SetFS(const char* source) {
    m_fragmentSource = source;
    return 0;
}

int CKaEffect2::AppendAttrib(const char* name, int slot) {
    // The cast turns a negative slot, such as the -1 of an unknown keyword, into a huge number, so
    // one comparison rejects both ends.
    if (static_cast<size_t>(slot) < m_attribNames.size() && m_attribNames[slot].empty())
        m_attribNames[slot] = CutName(name);
    return -1;
}

int CKaEffect2::AddUniformParam(const char* name, e_effect_type type, const char* sourceName, int source, int count,
                                int) {
    // A variant has room for just this many locations.
    if (m_uniforms.size() == kMostUniforms) return -1;
    m_uniforms.push_back({CutName(name), CutName(sourceName), type, source, count, {}});
    return 0;
}

int CKaEffect2::Ready() const {
    const auto isNamed = [](const std::string& name) { return !name.empty(); };
    const bool hasAttribute = std::any_of(m_attribNames.begin(), m_attribNames.end(), isNamed);
    return hasAttribute && !m_vertexSource.empty() && !m_fragmentSource.empty() && m_id != INT_MIN ? 0 : -1;
}

// --- Variants

int CKaEffect2::_find_prg(unsigned mask, unsigned word) {
    // Hints that differ only in defines the effect ignores share a variant: with a define mask of
    // 1, masks 1 and 3 both become 1.
    mask &= m_defineMask;
    const int count = static_cast<int>(m_variants.size());
    for (int index = count - 1; index >= 0; --index) {
        if (m_variants[index].IsEqual({mask, word})) return index;
    }
    return AddVariant(mask, word);
}

int CKaEffect2::AddVariant(unsigned mask, unsigned word) {
    // One that fails is kept as well, so that it is not tried again every frame.
    s_eff2_shader& variant = m_variants.emplace_back();
    variant.SetKey(mask, word);
    if (!Build(variant)) DeleteObjects(variant);
    return static_cast<int>(m_variants.size()) - 1;
}

// The pointer holds only until another variant is added, as the vector may then move its elements.
const s_eff2_shader* CKaEffect2::UseVariant(unsigned mask) {
    const int index = _find_prg(mask, 0);
    const s_eff2_shader& variant = m_variants[index];
    if (!variant.program) return nullptr;
    m_renderer->SetProgram(variant.program);
    return &variant;
}

bool CKaEffect2::Build(s_eff2_shader& variant) const {
    const unsigned defines = variant.key.first;
    variant.vertexShader = glCreateShader(GL_VERTEX_SHADER);
    variant.fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    if (!Compile(variant.vertexShader, defines, m_vertexSource, "KE_EF:VS compile failed!") ||
        !Compile(variant.fragmentShader, defines, m_fragmentSource, "KE_EF:FS compile failed!") || !Link(variant)) {
        return false;
    }

    for (int slot = 0; slot < CKaGLRender::kAttribSlots; ++slot) {
        const std::string& name = m_attribNames[slot];
        // An attribute that the linker dropped has location -1 and so sets no bit.
        if (!name.empty() && glGetAttribLocation(variant.program, name.c_str()) == slot)
            variant.usedSlots |= 1u << slot;
    }
    for (size_t index = 0; index < m_uniforms.size(); ++index) {
        const char* name = m_uniforms[index].name.c_str();
        variant.uniforms[index] = glGetUniformLocation(variant.program, name);
        // A missing uniform is logged but does not fail the build; its location of -1 makes
        // ForEachUniform skip it.
        if (variant.uniforms[index] < 0) KaLog(kLogFatal, "KE_EF:Uni Error: %s", name);
    }
    return true;
}

bool CKaEffect2::Link(s_eff2_shader& variant) const {
    const GLuint program = variant.program = glCreateProgram();
    glAttachShader(program, variant.vertexShader);
    glAttachShader(program, variant.fragmentShader);
    // Bindings take effect at the next link, so they must precede it.
    for (GLuint slot = 0; slot < m_attribNames.size(); ++slot) {
        if (!m_attribNames[slot].empty()) glBindAttribLocation(program, slot, m_attribNames[slot].c_str());
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) LogFailure("KE_EF:Link failed!", program, glGetProgramInfoLog);
    return linked;
}
