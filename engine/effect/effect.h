#pragma once

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/effect/effect_keywords.h"
#include "engine/render/renderer.h"
#include "engine/scene/param_map.h"

class CKaLineInterfaceBase;
class CKaNodeInterfaceBase;
class CKaNodeLetter;
class CKaNodeSimpleMesh;
class CKaPolyInterfaceBase;
class CKaPPBase;
class CKaPRTBase;
class CKaPtcNest;
class CKaRibbonNest;

constexpr int kMostUniforms = 24;

/// Ties a uniform of the shaders to its source.
struct s_effect2_uniform_unit {
    std::string name;
    std::string sourceName;  // of a scene's or post-process's parameter
    e_effect_type type = kTypeNone;
    int source = kSourceUnknown;  // an eUniformSource, or an element of a SourceRange
    int count = 1;                // of an array
    mutable ParamLookup parameter;

    /// How many elements a source that fills an array sets: none for a count below 1. A source of one value ignores
    /// the count.
    size_t Elements() const { return count > 0 ? static_cast<size_t>(count) : 0; }
};

/// One variant of an effect: its shaders compiled with a set of defines.
struct s_eff2_shader {
    using Key = std::pair<unsigned, unsigned>;  // the eEffectDefines, and a word that is always 0

    s_eff2_shader() { uniforms.fill(-1); }

    void SetKey(unsigned mask, unsigned word) { key = {mask, word}; }
    bool IsEqual(const Key& other) const { return key == other; }
    bool operator==(const s_eff2_shader& other) const { return key == other.key; }
    bool operator<(const s_eff2_shader& other) const { return key < other.key; }

    bool Uses(int slot) const { return usedSlots >> slot & 1; }

    Key key;
    GLuint vertexShader = 0, fragmentShader = 0;
    GLuint program = 0;                         // 0 if it did not build
    std::array<GLint, kMostUniforms> uniforms;  // the location for each of the effect's bindings, or -1
    unsigned usedSlots = 0;                     // a bit for each attribute that it reads; a slot is its location
};

/// The input of one post-process draw.
struct s_effect_pp {
    std::array<CKaTexture*, 4> textures{};  // for units 0 to 3
    const CKaPPBase* process = nullptr;     // the source of the "pp_" uniforms
};

/// Which faces `DrawPoly` draws.
enum eFaceMode { kFacesAll = 0, kFacesBackThenFront = 1, kFacesFront = 2 };

/// A pair of shaders, with the names of their attributes and the sources of their uniforms. A GL program is built for
/// each set of defines when something is first drawn with it.
class CKaEffect2 final : public CRefCounter {
public:
    /// Longer names are cut to this.
    static constexpr size_t kLongestName = 31;

    // --- Description

    void SetID(int id) { m_id = id; }
    void SetName(const char* name) { m_name = name; }
    int SetVS(const char* source);
    int SetFS(const char* source);
    /// The eEffectDefines that the shaders care about.
    void SetDefineMask(unsigned mask) { m_defineMask = mask; }
    /// Names the attribute of a slot from 0 to 7, unless that has one. The result is always -1.
    int AppendAttrib(const char* name, int slot);
    /// `sourceName` may be null, and the flag is ignored. Returns -1 once there are kMostUniforms.
    int AddUniformParam(const char* name, e_effect_type type, const char* sourceName, int source, int count, int flag);
    /// 0 if the effect has an id, both shaders and an attribute; else -1.
    int Ready() const;

    int GetID() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    unsigned GetDefineMask() const { return m_defineMask; }
    const std::string& GetAttribName(int slot) const { return m_attribNames[slot]; }
    const std::vector<s_effect2_uniform_unit>& GetUniforms() const { return m_uniforms; }

    /// Keywords match in any letter case. An unknown one gives -1, or as a define 0.
    static e_effect_type GetVarTypeID(const char* keyword);
    static unsigned GetDefineMask(const char* keyword);
    static int GetAttribTypeID(const char* keyword);
    /// A source that is a named parameter also sets `sourceName`.
    static int GetSourceTypeID(const char* keyword, std::string& sourceName);

    // --- Drawing. Each draw returns 0 or kBrokenProgram, and needs the effect to be registered with a renderer.

    static constexpr int kBrokenProgram = -2;

    void SetRenderer(CKaGLRender* renderer) { m_renderer = renderer; }

    /// One polygon group, in the variant that the node's hint selects. `mode` is an eFaceMode.
    int DrawPoly(const CKaPolyInterfaceBase* poly, const CKaNodeInterfaceBase* node, const CKaPRTBase* target,
                 int mode);
    int DrawLines(const CKaLineInterfaceBase* lines);
    /// These two set their own blend, depth and cull state.
    int DrawSimpleMesh(const CKaNodeSimpleMesh* node);
    int DrawWords(const CKaNodeLetter* letter, const CKaPRTBase* target);
    /// A quad that fills the viewport.
    int DrawPP(const s_effect_pp* pack);
    int DrawPtc(const CKaPtcNest* nest, const CKaPRTBase* target);
    int DrawRib(const CKaRibbonNest* nest, const CKaPRTBase* target);

    /// The indices that `DrawPoly` has drawn.
    unsigned GetDrawCount() const { return m_drawCount; }
    void ResetDrawCount() { m_drawCount = 0; }

private:
    class EmitterBatch;

    ~CKaEffect2() override;

    /// The index of the variant for those of the defines that the effect cares about, built if it is new.
    int _find_prg(unsigned mask, unsigned word);
    /// Out of the way of the search, which runs for every draw.
    [[gnu::cold]] int AddVariant(unsigned mask, unsigned word);
    /// Makes a variant's program current; null if it has none.
    const s_eff2_shader* UseVariant(unsigned mask = 0);
    bool Build(s_eff2_shader& variant) const;
    bool Link(s_eff2_shader& variant) const;

    /// Calls `set(binding, location)` for each uniform that the variant has.
    template <class Set>
    void ForEachUniform(const s_eff2_shader& variant, Set set) const {
        for (size_t index = 0; index < m_uniforms.size(); ++index) {
            if (variant.uniforms[index] >= 0) set(m_uniforms[index], variant.uniforms[index]);
        }
    }

    int m_id = INT_MIN;
    unsigned m_defineMask = 0;
    unsigned m_drawCount = 0;
    CKaGLRender* m_renderer = nullptr;  // borrowed; it owns the effect
    std::vector<s_eff2_shader> m_variants;
    std::vector<s_effect2_uniform_unit> m_uniforms;
    std::array<std::string, CKaGLRender::kAttribSlots> m_attribNames;
    std::string m_vertexSource, m_fragmentSource, m_name;
};
