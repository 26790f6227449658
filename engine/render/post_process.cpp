/*
 * Draws full-screen effects over a picture and keeps the registry that makes them by name.
 * KaCreatePostProcess finds an entry and runs its factory; Apply then draws through DrawStep,
 * which hands the process itself to the effect along with the textures. Creation does not call
 * SetDefaultParam, so that is left to the caller.
 */
#include "engine/render/post_process.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/effect/effect.h"
#include "engine/effect/effect_ids.h"
#include "engine/render/buffer_pools.h"
#include "engine/scene/resource_manager.h"
#include "runtime/env/environment.h"

namespace {

constexpr int kBloomSide = 128;

std::unique_ptr<CKaPPBase> KAPPCFCKaPPFade() { return std::make_unique<CKaPPFade>(); }
std::unique_ptr<CKaPPBase> KAPPCFCKaPPBlur() { return std::make_unique<CKaPPBlur>(); }
std::unique_ptr<CKaPPBase> KAPPCFCKaPPBloom() { return std::make_unique<CKaPPBloom>(); }

template <class Predicate>
int FindEntry(Predicate predicate) {
    const auto& registry = ka_getpp_reg_lib();
    const auto entry = std::find_if(registry.begin(), registry.end(), predicate);
    return entry != registry.end() ? static_cast<int>(entry - registry.begin()) : -1;
}

}  // namespace

// --- The kinds

bool CKaPPBase::DrawStep(CKaEnvi& envi, int effectID, CKaTexture* target, CKaTexture* source,
                         CKaTexture* second) const {
    CKaGLRender& renderer = *envi.GetRender();
    CKaEffect2* effect = renderer.CallEffect(effectID);
    if (!effect) return false;

    const s_effect_pp input = {{source, second}, this};
    // A target that cannot be set skips only the draw; the result still tells that the effect
    // exists.
    if (renderer.SetRenderTarget(target, nullptr, 0, nullptr) == 0) effect->DrawPP(&input);
    renderer.RetrieveRenderTarget();
    return true;
}

void CKaPPFade::SetDefaultParam() { GetParams().SetParamF("Grey", 1, 1.0); }

bool CKaPPFade::CanDraw(const CKaGLRender& renderer) const { return renderer.CallEffect(kEffectFade); }

int CKaPPFade::Apply(ska_post_pack& pack) {
    return DrawStep(*pack.envi, kEffectFade, pack.target, pack.source) ? 0 : -1;
}

void CKaPPBloom::SetDefaultParam() {
    GetParams().SetParamF("BloomSub", 1, 0.1);
    // With a side of 128 this is the width of one texel in the small glow textures.
    GetParams().SetParamF("BloomBlur", 1, 1.0 / kBloomSide);
    GetParams().SetParamF("BloomAdd", 2, 1.0, 1.0);
}

bool CKaPPBloom::CanDraw(const CKaGLRender& renderer) const {
    return renderer.CallEffect(kEffectBloomExtract) && renderer.CallEffect(kEffectBloomBlurX) &&
           renderer.CallEffect(kEffectBloomBlurY) && renderer.CallEffect(kEffectBloomCombine);
}

int CKaPPBloom::Apply(ska_post_pack& pack) {
    // Set on each call because the aspect comes with the pack: 16:9 gives the root of 1.778, about
    // 1.333.
    GetParams().SetParamF("BloomStretch", 1, std::sqrt(pack.aspect));

    CKaEnvi& envi = *pack.envi;
    // The two textures take turns as source and target, so that no step reads the one it writes.
    // They go back to the pool at whichever return ends the method.
    const BorrowedTextures small(envi.GetResManager()->GetColorBuffer(kBloomSide, kBloomSide, kFormatRGB888), 2);
    CKaTexture *glow = small[0], *halfBlurred = small[1];

    // A null target means the screen, so the second loan is checked before anything is drawn.
    if (!halfBlurred || !DrawStep(envi, kEffectBloomExtract, glow, pack.source)) return -1;
    if (!DrawStep(envi, kEffectBloomBlurX, halfBlurred, glow)) return -2;
    if (!DrawStep(envi, kEffectBloomBlurY, glow, halfBlurred)) return -3;
    if (!DrawStep(envi, kEffectBloomCombine, pack.target, pack.source, glow)) return -4;
    return 0;
}

// --- The registry

std::array<PostProcessEntry, 8>& ka_getpp_reg_lib() {
    static std::array<PostProcessEntry, 8> registry = {{
        {"Fade", 10, KAPPCFCKaPPFade},
        {"Blur", 20, KAPPCFCKaPPBlur},
        {"Bloom", 100, KAPPCFCKaPPBloom},
    }};
    return registry;
}

int ka_append_pp(const char* name, int priority, PostProcessFactory factory) {
    // Three of the eight entries start out taken, so the first kind added gets place 3.
    const int index = FindEntry([](const PostProcessEntry& entry) { return !entry.factory; });
    if (index < 0) return -1;

    PostProcessEntry& entry = ka_getpp_reg_lib()[index];
    entry = {"", priority, factory};
    // At most 31 bytes go into the zero-filled array, so a longer name is cut and still ends in a
    // null.
    std::memcpy(entry.name, name, strnlen(name, sizeof(entry.name) - 1));
    return index;
}

int GetPostProcessID(const char* name) {
    return FindEntry([name](const PostProcessEntry& entry) { return name && std::strcmp(entry.name, name) == 0; });
}

std::unique_ptr<CKaPPBase> KaCreatePostProcess(const char* name) {
    static std::atomic<int> created{0};

    // Free entries have empty names, so an empty name would match one of them.
    const int index = name && *name ? GetPostProcessID(name) : -1;
    const PostProcessFactory factory = index >= 0 ? ka_getpp_reg_lib()[index].factory : nullptr;
    std::unique_ptr<CKaPPBase> process = factory ? factory() : nullptr;
    if (process) {
        process->m_kind = index;
        process->m_serial = ++created;
    }
    return process;
}
