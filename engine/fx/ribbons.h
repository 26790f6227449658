#pragma once

#include "engine/fx/emitter.h"

struct RibbonSettings : EmitterSettings {
    RibbonSettings() { lifeTime = 4; }

    CKEVec3 left{1, 0, 0};  // across the strip, in the node's space
};

class CKaRibParam final : public EmitterLook<float>, public RibbonSettings {
public:
    using sRibVaryColor = VaryingKey<skevec4>;
    using sRibVaryScale = VaryingKey<float>;

    /// Half the width of the strip, in lengths of `left`.
    void CountScale(float& out, float along) const { out = scales.At(along); }
};

/// The description of a trail, for `CKaResMng::AppendRibEmitter`.
struct sRibEmitInitPack : EmitterPack<float>, RibbonSettings {
    enum eKeyError { kTooManyKeys = -1, kKeyOutOfRange = -2 };
    /// `along` runs from 0 at the oldest point toward 1. Both return the number of keys or an eKeyError.
    int AppendColor(float along, const CKEVec4& color);
    int AppendScale(float along, float width);

    void SetLeftVec(CKEVec3 direction) { left = direction; }

    /// Fills in all but the texture.
    void Install(CKaRibParam* parameters);
};

/// A point of a trail. It stays where it was dropped.
struct CKaRibUnit {
    float life;  // seconds left
    skevec3 position;
};

class CKaRibbonNest final : public EmitterNest {
public:
    /// Takes the parameters and their emission rate. Returns 0.
    int AttachParam(CKaRibParam* parameters);
    const CKaRibParam* GetParam() const { return m_parameters.Get(); }

    int Update(float dt) override;

    /// Oldest first.
    const std::vector<CKaRibUnit>& GetPoints() const { return m_points; }
    bool IsEmpty() const { return m_points.empty(); }

private:
    Ref<CKaRibParam> m_parameters;
    std::vector<CKaRibUnit> m_points;
};
