#pragma once

#include "engine/scene/node.h"

enum eLightType { kLightDirectional = 0, kLightPoint = 1 };

/// Shines in its diffuse colour: from its world position, or, if directional, from that direction.
class CKaNodeLight final : public CKaNodeBase {
public:
    CKaNodeLight() : CKaNodeBase(kLightNode) {}

    int Update(int flags, CKaSortNodes* lists, float dt) override;

    /// An eLightType.
    void SetType(int type);
    /// A point light falls off as 1 / (constant + linear d + quadratic d^2); a directional one takes the constant
    /// alone. Returns 0.
    int SetRadatten(float constant, float linear, float quadratic);

    int GetType() const { return m_type; }
    const CKEVec3& GetAttenuation() const { return m_attenuation; }
    /// The distance at which a point light has fallen to 1/256; 0 if it never does.
    float GetRange() const { return m_range; }

    /// How strongly the light reaches a node, as of their last update.
    float GetInfluence(const CKaNodeBase* node) const;

private:
    uint16_t m_type = kLightDirectional;
    CKEVec3 m_attenuation{1, 0, 0};
    float m_range = 0;
};
