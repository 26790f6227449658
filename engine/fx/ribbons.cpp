/*
 * Drops trail points at the emitter's start position and erases them when their seconds run out.
 * New points go at the end, which keeps the list oldest first.
 */
#include "engine/fx/ribbons.h"

#include <cmath>

#include "runtime/base/containers.h"

int sRibEmitInitPack::AppendColor(float along, const CKEVec4& color) {
    // The count is checked first, so a fifth key returns kTooManyKeys even if it is also out of
    // range.
    return colorKeys.size() < kMostKeys ? AppendKey<skevec4>(colorKeys, along, color, kKeyOutOfRange) : kTooManyKeys;
}

int sRibEmitInitPack::AppendScale(float along, float width) {
    return scaleKeys.size() < kMostKeys ? AppendKey(scaleKeys, along, width, kKeyOutOfRange) : kTooManyKeys;
}

void sRibEmitInitPack::Install(CKaRibParam* parameters) {
    // Two keys at 0.5 make a sharp step: the curve arrives at the first and goes on from the
    // second.
    parameters->InstallKeys(*this, kKeepEqualKeys, 1);
    static_cast<RibbonSettings&>(*parameters) = *this;
}

int CKaRibbonNest::AttachParam(CKaRibParam* parameters) {
    m_parameters = Ref<CKaRibParam>::Share(parameters);
    SetEmitRate(parameters->emitRate);
    return 0;
}

int CKaRibbonNest::Update(float dt) {
    if (!m_parameters || !std::isfinite(dt)) return 0;

    m_points.insert(m_points.end(), BeginStep(dt), {m_parameters->lifeTime, StartPosition(*m_parameters)});
    // New points age at once: a life time of 4 and a step of 0.5 leave 3.5.
    for (CKaRibUnit& point : m_points) point.life -= dt;
    EraseIf(m_points, [](const CKaRibUnit& point) { return !(point.life >= 0); });
    return 0;
}
