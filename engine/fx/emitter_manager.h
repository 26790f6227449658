#pragma once

#include <array>
#include <vector>

#include "engine/fx/particles.h"
#include "engine/fx/ribbons.h"

class CKaEnvi;
class CKaPRTBase;

/// A scene's nests and the forces that act on all of them.
///
/// Live nests are borrowed from their nodes, and are updated and drawn. A library nest is only updated; adding one
/// hands the caller's reference to the manager, and removing it hands that back.
class CKaEmitMng {
public:
    explicit CKaEmitMng(CKaEnvi* envi) : m_envi(envi) {}
    ~CKaEmitMng();
    CKaEmitMng(const CKaEmitMng&) = delete;
    CKaEmitMng& operator=(const CKaEmitMng&) = delete;

    /// Null if the resource manager has none of that name.
    CKaPtcParam* FindParticleParam(const char* name) const;
    CKaRibParam* FindRibbonParam(const char* name) const;

    /// Each returns the new length of its list.
    int AddPtcNest(CKaPtcNest* nest) { return Add(m_particles, nest); }
    int AddPtcNestLib(CKaPtcNest* nest) { return Add(m_particleLibrary, nest); }
    int AddRibNest(CKaRibbonNest* nest) { return Add(m_ribbons, nest); }
    int AddRibNestLib(CKaRibbonNest* nest) { return Add(m_ribbonLibrary, nest); }

    /// Each removes the nest's first entry and returns 0, or 1 if it has none.
    int RemovePtcNest(CKaPtcNest* nest) { return Remove(m_particles, nest); }
    int RemovePtcNestLib(CKaPtcNest* nest) { return Remove(m_particleLibrary, nest); }
    int RemoveRibNest(CKaRibbonNest* nest) { return Remove(m_ribbons, nest); }
    int RemoveRibNestLib(CKaRibbonNest* nest) { return Remove(m_ribbonLibrary, nest); }

    int AddGlobalForce(const CKaForceParam& force);
    const std::vector<CKaForceParam>& GetGlobalForces() const { return m_globalForces; }

    /// Both return 0. Drawing leaves depth writes on.
    int Update(float dt);
    int Render(const CKaPRTBase* target) const;

private:
    using NestList = std::vector<EmitterNest*>;

    int Add(NestList& list, EmitterNest* nest);
    int Remove(NestList& list, EmitterNest* nest);
    std::array<const NestList*, 4> Lists() const {
        return {&m_particles, &m_particleLibrary, &m_ribbons, &m_ribbonLibrary};
    }

    CKaEnvi* m_envi;
    std::vector<CKaForceParam> m_globalForces;
    NestList m_particles, m_particleLibrary, m_ribbons, m_ribbonLibrary;
};
