/*
 * Adds one step's push from a force field to a particle's velocity, and leaves its position to the
 * nest.
 */
#include "engine/fx/force.h"

#include <cmath>

#include "engine/fx/particles.h"

void CKaForceParam::SetTypePlane(const CKEPlane& plane) {
    m_type = kPlane;
    m_plane = plane;
}

void CKaForceParam::SetTypePoint(const CKEVec3& point) {
    m_type = kPoint;
    m_line.origin = point;
}

void CKaForceParam::SetTypeLine(const CKELine& line) {
    m_type = kLine;
    m_line = line;
}

void CKaForceParam::ApplyForce2Particle(CKaPtcUnit* particle) const {
    if (m_type == kNone) return;

    skevec3 nearest = m_line.origin;
    if (m_type == kLine) KELineIntersectPoint(&m_line, &particle->position, &nearest);
    const skevec3 away = m_type == kPlane ? KEPlaneNormal(m_plane) : particle->position - nearest;
    const float distance = m_type == kPlane ? KEPlaneDistance(m_plane, particle->position) : KELength(away);

    // For a point or a line, `away` is as long as the distance, and the last factor cancels that.
    // With constants (1, 1) at distance 2, `push` is dt / 6 and the velocity changes by dt / 3.
    const float push = particle->owner->GetLastStep() / ((m_attenuation.x + m_attenuation.y * distance) * distance);
    // At distance 0 the divisor is 0, and adding the result would spoil the velocity for good.
    if (std::isfinite(push)) particle->velocity += away * push;
}
