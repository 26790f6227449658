/*
 * Holds a light's falloff, derives its reach from that, and reports the light to its scene in each
 * update. Setting the falloff depends on the type, so SetType has to come before SetRadatten.
 */
#include "engine/scene/light_node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace {

constexpr float kLeastConstant = 0.0625f;
constexpr float kAttenuationAtRange = 256;

/// Solves constant + linear d + quadratic d^2 = kAttenuationAtRange.
float RangeOf(float constant, float linear, float quadratic) {
    // Without a quadratic term the formula below would divide by zero. Constant 1 and linear 0.5
    // give 255 / 0.5 = 510.
    if (quadratic == 0) return linear > 0 ? std::max(kAttenuationAtRange - constant, 0.0f) / linear : 0;
    const float discriminant = linear * linear - 4 * quadratic * (constant - kAttenuationAtRange);
    // This is the larger root: constant 1, linear 0 and quadratic 1 give sqrt(1020) / 2, about 16.
    return discriminant > 0 ? (std::sqrt(discriminant) - linear) / (2 * quadratic) : 0;
}

}  // namespace

int CKaNodeLight::Update(int flags, CKaSortNodes* lists, float dt) {
    UpdateSelf(dt);
    if (CKaScene* scene = GetScene()) scene->AddLight(this);
    return UpdateSon(flags, lists, dt);
}

void CKaNodeLight::SetType(int type) {
    m_type = static_cast<uint16_t>(type);
    if (type != kLightDirectional) return;
    m_attenuation = {1, 0, 0};
    m_range = -1;
}

int CKaNodeLight::SetRadatten(float constant, float linear, float quadratic) {
    if (m_type == kLightDirectional) {
        m_attenuation = {constant, 0, 0};
    } else if (m_type == kLightPoint) {
        // The floor keeps the divisor in GetInfluence above zero at distance 0, where the
        // influence is then at most 1 / 0.0625 = 16.
        m_attenuation = {std::max(constant, kLeastConstant), linear, quadratic};
        m_range = RangeOf(m_attenuation.x, linear, quadratic);
    }
    return 0;
}

float CKaNodeLight::GetInfluence(const CKaNodeBase* node) const {
    if (m_type == kLightDirectional) return 1;
    const float distance = KELength(node->GetWorldPos() - GetWorldPos());
    return 1 / (m_attenuation.x + m_attenuation.y * distance + m_attenuation.z * distance * distance);
}
