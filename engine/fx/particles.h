#pragma once

#include "engine/fx/emitter.h"

class CKaPtcNest;

/// Each value with a variation is drawn evenly from that far below to that far above.
struct ParticleSettings : EmitterSettings {
    ParticleSettings() {
        flags = kEmitBillboards;
        blendMode = kBlendAdditive;
    }

    CKEMatrix directionMatrix = cIdenMtx;  // turns the directions that the two ranges give
    CKEVec2 elevationRange{0, 0};          // radians above the xz plane
    CKEVec2 azimuthRange{-kPi, kPi};       // radians around the y axis
    float speed = 0, speedVariation = 0;   // units per second
    float lifeTimeVariation = 0;
    float velocityFactor = 1;  // applied once per update, whatever its step
};

class CKaPtcParam final : public EmitterLook<skevec2>, public ParticleSettings {
public:
    using sPtcVaryColor = VaryingKey<skevec4>;
    using sPtcVaryScale = VaryingKey<skevec2>;

    /// Half the width and height of the quad.
    void CountScale(CKEVec2* out, float life) const { *out = scales.At(life); }
};

/// The description of a particle emitter, for `CKaResMng::AppendPtcEmitter`.
struct sPtcEmitInitPack : EmitterPack<skevec2>, ParticleSettings {
    /// `life` runs from 1 at birth to 0. Both return the number of keys, or -1 for a life outside that range.
    int AppendColor(float life, const CKEVec4& color) { return AppendKey<skevec4>(colorKeys, life, color, -1); }
    int AppendScale(float life, const CKEVec2& size) { return AppendKey<skevec2>(scaleKeys, life, size, -1); }

    /// Makes `direction` the pole of the two ranges: an elevation of pi / 2 emits along it. Returns 0.
    int SetSpeedDirect(const CKEVec3& direction, float minElevation, float maxElevation, float minAzimuth,
                       float maxAzimuth);

    /// Fills in all but the texture. Of keys with equal lives one stays, and of the rest the four highest.
    void Install(CKaPtcParam* parameters);
};

struct CKaPtcUnit {
    float life;             // 1 at birth; it dies below 0
    float inverseLifeTime;  // life lost per second
    const CKaPtcNest* owner;
    skevec3 position, velocity;
    skevec3 side, direction;  // for kEmitOwnAxes
};

class CKaPtcNest final : public EmitterNest {
public:
    /// Takes the parameters and their emission rate. Returns 0.
    int AttachParam(CKaPtcParam* parameters);
    const CKaPtcParam* GetParam() const { return m_parameters.Get(); }

    int Update(float dt) override;

    /// Oldest first.
    const std::vector<CKaPtcUnit>& GetParticles() const { return m_particles; }
    bool IsEmpty() const { return m_particles.empty(); }

private:
    CKaPtcUnit Emit() const;
    void Move(CKaPtcUnit& particle, float dt) const;

    Ref<CKaPtcParam> m_parameters;
    std::vector<CKaPtcUnit> m_particles;
};
