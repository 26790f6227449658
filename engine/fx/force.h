#pragma once

#include "math/geometry.h"

struct CKaPtcUnit;
struct CKaRibUnit;

/// A field that pushes particles away from a plane, a point or a line. With the constants (a, b) and a distance s, its
/// strength is 1 / (a + b s), and that of a plane 1 / ((a + b s) s). Negative strengths pull.
class CKaForceParam {
public:
    enum eType { kNone = 0, kPlane = 1, kPoint = 2, kLine = 3 };

    /// (a, b, unused).
    void SetForceParam(const CKEVec3& attenuation) { m_attenuation = attenuation; }
    /// The plane is not normalised.
    void SetTypePlane(const CKEPlane& plane);
    void SetTypePoint(const CKEVec3& point);
    void SetTypeLine(const CKELine& line);
    eType GetType() const { return m_type; }

    /// Changes the velocity over its nest's last step. Where the strength would be infinite, nothing happens.
    void ApplyForce2Particle(CKaPtcUnit* particle) const;
    /// Does nothing: forces do not move ribbons.
    void ApplyForce2Ribbon(CKaRibUnit*) const {}

    /// A global force acts on the nests whose mask shares a bit with this one.
    unsigned affectMask = 1;

private:
    eType m_type = kNone;
    CKEVec3 m_attenuation{0, 0, 0};
    skeplane m_plane{};
    skeline m_line{};  // a point is its origin
};
