/*
 * Parses a text into a tree of cells and makes an effect of each numbered cell under "shader".
 * ReadEffect fills in the sources, defines, attributes and uniforms, and Ready then decides
 * whether the effect goes to the renderer or is dropped. A parse error is logged and registers
 * nothing.
 */
#include "engine/effect/effect_reader.h"

#include <cmath>

#include "engine/effect/effect.h"
#include "runtime/base/log.h"
#include "runtime/config/config_pack.h"

namespace {

/// An empty cell stands in for a missing one.
const CCPCell& SonOf(const CCPCell& cell, const char* name) {
    // It is static because the caller gets a reference to it, which must outlive the call.
    static const CCPCell kMissing;
    const CCPCell* son = cell.FindSon(name);
    return son ? *son : kMissing;
}

/// NaN comes out as 0.
int ToCount(double number) { return static_cast<int>(std::fmin(std::fmax(number, 0), INT16_MAX)); }

void ReadUniform(const std::string& name, const CCPCell& cell, CKaEffect2& effect) {
    const CCPCell* type = cell.FindSon("type");
    const CCPCell* source = cell.FindSon("src");

    std::string sourceName;
    // No "src" at all means the world-view-projection matrix, whereas an unknown keyword gives
    // kSourceUnknown.
    const int sourceID = source ? CKaEffect2::GetSourceTypeID(source->GetString(), sourceName) : kSourceWorldViewProj;
    // ToCount limits the count before its cast, which is undefined for a double that an int cannot
    // hold: -3 becomes 0 and 1e9 becomes 32767.
    effect.AddUniformParam(name.c_str(), type ? CKaEffect2::GetVarTypeID(type->GetString()) : kTypeNone,
                           sourceName.c_str(), sourceID, ToCount(cell.GetSonFloat("n", 1)), 0);
}

void ReadEffect(const CCPCell& cell, CKaEffect2& effect) {
    effect.SetName(cell.GetSonString("name"));
    effect.SetVS(cell.GetSonString("vs"));
    effect.SetFS(cell.GetSonString("fs"));

    unsigned defines = 0;
    for (const auto& [key, keyword] : SonOf(cell, "define").GetIntSons()) {
        // "fog" and "clip_alpha" together give 1 | 4 = 5; an unknown keyword adds 0.
        defines |= CKaEffect2::GetDefineMask(keyword->GetString());
    }
    effect.SetDefineMask(defines);

    for (const auto& [name, keyword] : SonOf(cell, "attrib").GetNamedSons()) {
        effect.AppendAttrib(name.c_str(), CKaEffect2::GetAttribTypeID(keyword->GetString()));
    }
    for (const auto& [name, uniform] : SonOf(cell, "uniform").GetNamedSons()) ReadUniform(name, *uniform, effect);
}

}  // namespace

void ReadEffects(const void* text, unsigned length, const char* name, CKaGLRender& renderer) {
    CConfigPack pack;
    pack.SetSourceType(kCfgFileCcf);
    // Given no length, the pack would look for a terminator, which a file need not have.
    if (pack.LoadFromMem(length > 0 ? text : nullptr, static_cast<int>(length)) < 0) {
        int line = 0;
        const int code = pack.GetLoadErrorCode(&line, nullptr);
        KaLog(kLogFatal, "KE_RM:CCFShader[%s] Parse Error,Code(%d)Line(%d)", name, code, line);
        return;
    }

    for (const auto& [id, cell] : SonOf(*pack.GetRoot(), "shader").GetIntSons()) {
        Ref<CKaEffect2> effect = MakeRef<CKaEffect2>();
        if (!effect) return;
        effect->SetID(id);
        ReadEffect(*cell, *effect);

        // The answer is kept for the log line, as `effect` must not be used after the move.
        const bool ready = effect->Ready() == 0;
        if (ready) renderer.AppendEffect2(std::move(effect));
        KaLog(kLogWarning, ready ? "KE_RM:Shader OK!" : "KE_RM:Shader Not Ready!");
    }
}
