#include "engine/fx/emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "runtime/base/bits.h"

namespace {

/// Far more than can be drawn in a frame, and few enough that an absurd rate or step cannot stall one.
constexpr float kMostPerStep = 65536;

}  // namespace

unsigned EmitterNest::SetAffect(unsigned mask, unsigned value) {
    m_affectMask = ReplaceBits(m_affectMask, mask, value);
    return m_affectMask;
}

const skematrix& EmitterNest::GetOwnerMatrix() const { return m_owner ? m_owner->GetWorldMatrix() : cIdenMtx; }

int EmitterNest::BeginStep(float dt) {
    m_lastStep = dt;
    const float due = m_due + dt * m_emitRate;
    if (!std::isfinite(due)) return 0;

    const float whole = std::max(std::floor(due), 0.0f);
    m_due = due - whole;
    return static_cast<int>(std::min(whole, kMostPerStep));
}

skevec3 EmitterNest::StartPosition(const EmitterSettings& settings) const {
    return settings.space == kEmitInNode ? skevec3{} : KEMatrixRow3(GetOwnerMatrix(), kTranslationRow);
}
