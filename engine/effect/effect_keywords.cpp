/*
 * Turns the keywords of an effect description into the numbers that CKaEffect2 stores. Fixed words
 * are looked up in tables, without regard to case, and the first match wins. A source may instead
 * be a prefix with a number or a name behind it, so GetSourceTypeID tries the longer array
 * prefixes before the bare ones and leaves the table of fixed words for last.
 */
#include <algorithm>
#include <cstring>

#include "engine/effect/effect.h"
#include "engine/mesh/drawable.h"
#include "runtime/base/string_helpers.h"

namespace {

struct Keyword {
    const char* text;
    int value;
};

constexpr Keyword kTypes[] = {
    {"i1", kTypeInt1},      {"i2", kTypeInt2},    {"i3", kTypeInt3},      {"i4", kTypeInt4},      {"f1", kTypeFloat1},
    {"f2", kTypeFloat2},    {"f3", kTypeFloat3},  {"f4", kTypeFloat4},    {"mtx2", kTypeMatrix2}, {"m2", kTypeMatrix2},
    {"mtx3", kTypeMatrix3}, {"m3", kTypeMatrix3}, {"mtx4", kTypeMatrix4}, {"m4", kTypeMatrix4},
};

constexpr Keyword kDefines[] = {
    {"fog", kDefineFog},         {"light", kDefineLight},       {"clip_alpha", kDefineClipAlpha},
    {"zoutput", kDefineZOutput}, {"specular", kDefineSpecular}, {"clip_plane", kDefineClipPlane},
};

constexpr Keyword kAttributes[] = {
    {"pos", kSlotPosition}, {"nml", kSlotNormal}, {"tgt", kSlotTangent},
    {"clr", kSlotColor},    {"uv0", kSlotUV0},    {"uv1", kSlotUV1},
};

constexpr Keyword kSources[] = {
    {"obj_wvp", kSourceWorldViewProj},
    {"obj_wv", kSourceWorldView},
    {"obj_p", kSourceProj},
    {"obj_vp", kSourceViewProj},
    {"obj_w", kSourceWorld},
    {"obj_v", kSourceView},
    {"obj_txu0", kMaterialSamplers.first},
    {"obj_txu1", kMaterialSamplers.first + 1},
    {"obj_txu2", kMaterialSamplers.first + 2},
    {"obj_txu3", kMaterialSamplers.first + 3},
    {"obj_diffuse", kSourceDiffuse},
    {"rsv", kSourceReserved},
    {"obj_lightpos", kSourceLightPositions},
    {"obj_lightclr", kSourceLightColors},
    {"obj_specular", kSourceSpecular},
};

constexpr Keyword kParameterPrefixes[] = {{"sc_", kSourceSceneParam}, {"pp_", kSourcePostParam}};

constexpr struct {
    const char* prefix;
    SourceRange range;
} kArrayPrefixes[] = {
    {"cu_t", kNodeSamplers}, {"cu_m", kNodeMatrices}, {"cu_v", kNodeVectors},      {"nu_t", kNodeSamplers},
    {"nu_m", kNodeMatrices}, {"nu_v", kNodeVectors},  {"mu_m", kMaterialMatrices}, {"mu_v", kMaterialVectors},
};

template <size_t kCount>
int LookUp(const Keyword (&table)[kCount], const char* text, int unknown) {
    for (const Keyword& keyword : table) {
        if (KaSF::StrCmpI(keyword.text, text) == 0) return keyword.value;
    }
    return unknown;
}

/// What follows the prefix; null if the text does not begin with it.
const char* After(const char* prefix, const char* text) {
    // A keyword that is just the prefix gives a pointer to its terminator, not null; "cu_v12"
    // after "cu_v" gives "12".
    const int length = static_cast<int>(std::strlen(prefix));
    return KaSF::StrCmpNI(prefix, text, length) == 0 ? text + length : nullptr;
}

}  // namespace

e_effect_type CKaEffect2::GetVarTypeID(const char* keyword) {
    return static_cast<e_effect_type>(LookUp(kTypes, keyword, kTypeUnknown));
}

unsigned CKaEffect2::GetDefineMask(const char* keyword) { return LookUp(kDefines, keyword, 0); }

int CKaEffect2::GetAttribTypeID(const char* keyword) {
    const char* number = After("cc_", keyword);
    // The number is not checked here: "cc_5" is slot 5, and AppendAttrib turns away a slot out of
    // range.
    return number ? KaSF::atoi(number) : LookUp(kAttributes, keyword, -1);
}

int CKaEffect2::GetSourceTypeID(const char* keyword, std::string& sourceName) {
    if (const char* number = After("emt_", keyword)) {
        // The limit is applied before the addition, which could overflow otherwise. "emt_3" gives
        // 256 + 3 = 259.
        return kSourceEmitterArrays + std::min(KaSF::atoi(number), INT_MAX - kSourceEmitterArrays);
    }
    for (const auto& [prefix, source] : kParameterPrefixes) {
        if (const char* name = After(prefix, keyword)) {
            // Names with the same prefix get the same source, so the name alone tells such
            // parameters apart.
            sourceName.assign(name, strnlen(name, kLongestName));
            return source;
        }
    }
    // These go before the bare prefixes below, which match the same text: "cu_m3" must give 392 +
    // 3 = 395, not 3.
    for (const auto& [prefix, range] : kArrayPrefixes) {
        // A number past the end is held to the last element, so "cu_v70" gives 408 + 63 = 471.
        if (const char* number = After(prefix, keyword))
            return range.first + std::min(KaSF::atoi(number), range.count - 1);
    }
    // With any other letter, the number is the source itself.
    for (const char* prefix : {"cu_", "nu_", "mu_"}) {
        // The check keeps a bare "cu_" from being read past its terminator; "cu_f12" gives 12.
        if (const char* letter = After(prefix, keyword)) return *letter ? KaSF::atoi(letter + 1) : kSourceUnknown;
    }
    return LookUp(kSources, keyword, kSourceUnknown);
}
