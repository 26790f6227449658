/*
 * Keeps lists of particle and ribbon nests, steps all of them on each update and draws the live
 * ones. A nest gets its pointer to the manager when it is added and loses it once no list names it
 * any more. Adding and removing leave reference counts alone. Library lists carry a reference that
 * the destructor gives up, while live lists hold plain pointers, so a node must take its nest out
 * before letting it go.
 */
#include "engine/fx/emitter_manager.h"

#include <algorithm>

#include "engine/effect/effect.h"
#include "engine/effect/effect_ids.h"
#include "engine/scene/resource_manager.h"
#include "runtime/env/environment.h"

namespace {

// `Nest` must match the type that the list really holds, as the downcast is unchecked.
template <class Nest>
void DrawNests(CKaGLRender& renderer, const std::vector<EmitterNest*>& nests, int effectID,
               int (CKaEffect2::*draw)(const Nest*, const CKaPRTBase*), const CKaPRTBase* target) {
    CKaEffect2* effect = nests.empty() ? nullptr : renderer.CallEffect(effectID);
    if (!effect) return;

    for (const EmitterNest* each : nests) {
        const auto* nest = static_cast<const Nest*>(each);
        if (nest->IsEmpty()) continue;
        // The blend mode belongs to each nest's parameters, so it is set before every draw.
        renderer.SetBlendMode(nest->GetParam()->blendMode);
        (effect->*draw)(nest, target);
    }
}

}  // namespace

CKaEmitMng::~CKaEmitMng() {
    for (const NestList* library : {&m_particleLibrary, &m_ribbonLibrary}) {
        for (EmitterNest* nest : *library) {
            nest->SetManager(nullptr);  // others may keep it alive
            nest->Release();
        }
    }
}

CKaPtcParam* CKaEmitMng::FindParticleParam(const char* name) const {
    return m_envi->GetResManager()->FindPtcEmitter(name);
}

CKaRibParam* CKaEmitMng::FindRibbonParam(const char* name) const {
    return m_envi->GetResManager()->FindRibEmitter(name);
}

int CKaEmitMng::Add(NestList& list, EmitterNest* nest) {
    nest->SetManager(this);
    list.push_back(nest);
    return static_cast<int>(list.size());
}

int CKaEmitMng::Remove(NestList& list, EmitterNest* nest) {
    const auto place = std::find(list.begin(), list.end(), nest);
    if (place == list.end()) return 1;
    list.erase(place);

    // Add does not look for duplicates, so the nest may still be listed here or in another list.
    // With two entries, the first removal keeps its manager and the second clears it.
    const auto holdsIt = [nest](const NestList* each) { return std::count(each->begin(), each->end(), nest) > 0; };
    const auto lists = Lists();
    if (std::none_of(lists.begin(), lists.end(), holdsIt)) nest->SetManager(nullptr);
    return 0;
}

int CKaEmitMng::AddGlobalForce(const CKaForceParam& force) {
    m_globalForces.push_back(force);
    return 0;
}

int CKaEmitMng::Update(float dt) {
    for (const NestList* list : Lists()) {
        for (EmitterNest* nest : *list) nest->Update(dt);
    }
    return 0;
}

int CKaEmitMng::Render(const CKaPRTBase* target) const {
    CKaGLRender& renderer = *m_envi->GetRender();
    // With depth writes off, blended quads do not hide those drawn after them.
    renderer.SetDepthWrite(false);
    DrawNests(renderer, m_particles, kEffectParticles, &CKaEffect2::DrawPtc, target);
    DrawNests(renderer, m_ribbons, kEffectRibbons, &CKaEffect2::DrawRib, target);
    renderer.SetDepthWrite(true);
    return 0;
}
