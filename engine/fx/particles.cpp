/*
 * Emits, ages and moves particles by shared parameters. A pack collects the settings and is copied
 * into a parameter object, which a nest then takes; until it has one, its update does nothing. An
 * update emits what is due, ages all particles, erases the dead and moves the rest, so a new
 * particle goes through a whole step at once. Particles point back at their nest, where forces
 * read the length of the step.
 */
#include "engine/fx/particles.h"

#include <cmath>

#include "engine/fx/emitter_manager.h"
#include "runtime/base/containers.h"

namespace {

float RandomAround(float middle, float variation) { return KEFRandom(middle + variation, middle - variation); }

float RandomIn(const skevec2& range) { return KEFRandom(range.y, range.x); }

// An elevation of pi / 2 gives the y axis whatever the azimuth; with both at 0 the result is the x
// axis.
skevec3 DirectionOf(float elevation, float azimuth) {
    return {std::cos(elevation) * std::cos(azimuth), std::sin(elevation), std::cos(elevation) * std::sin(azimuth)};
}

}  // namespace

int sPtcEmitInitPack::SetSpeedDirect(const CKEVec3& direction, float minElevation, float maxElevation, float minAzimuth,
                                     float maxAzimuth) {
    constexpr float kNearlyVertical = 0.999f;
    skevec3 pole = KENormalized(direction);  // one without length stays so, and then counts as up
    // A pole very close to vertical snaps to exactly down or up.
    if (pole.y < -kNearlyVertical) {
        pole = {0, -1, 0};
    } else if (pole.y >= kNearlyVertical || KELength(pole) < kNearlyVertical) {
        pole = {0, 1, 0};
    }
    KEMatrixRotationYOnto(&directionMatrix, &pole);
    elevationRange = {minElevation, maxElevation};
    azimuthRange = {minAzimuth, maxAzimuth};
    return 0;
}

void sPtcEmitInitPack::Install(CKaPtcParam* parameters) {
    parameters->InstallKeys(*this, kDropEqualKeys, {1, 1});
    // Copies just the settings part of the pack; its keys went into the tables above.
    static_cast<ParticleSettings&>(*parameters) = *this;
}

int CKaPtcNest::AttachParam(CKaPtcParam* parameters) {
    m_parameters = Ref<CKaPtcParam>::Share(parameters);
    // The nest is given the rate itself, so a later change for one nest leaves the shared
    // parameters alone.
    SetEmitRate(parameters->emitRate);
    return 0;
}

int CKaPtcNest::Update(float dt) {
    if (!m_parameters || !std::isfinite(dt)) return 0;

    for (int due = BeginStep(dt); due > 0; --due) m_particles.push_back(Emit());
    // With a life time of 2 seconds, a step of 0.5 takes 0.25 off `life`.
    for (CKaPtcUnit& particle : m_particles) particle.life -= dt * particle.inverseLifeTime;
    // Negated so that a NaN is erased too, which a step of 0 gives with an infinite
    // `inverseLifeTime`.
    EraseIf(m_particles, [](const CKaPtcUnit& particle) { return !(particle.life >= 0); });
    for (CKaPtcUnit& particle : m_particles) Move(particle, dt);
    return 0;
}

CKaPtcUnit CKaPtcNest::Emit() const {
    const ParticleSettings& settings = *m_parameters;
    const float speed = RandomAround(settings.speed, settings.speedVariation);
    const float azimuth = RandomIn(settings.azimuthRange);
    const float elevation = RandomIn(settings.elevationRange);
    const float lifeTime = RandomAround(settings.lifeTime, settings.lifeTimeVariation);

    CKaPtcUnit particle{};
    particle.life = 1;
    particle.inverseLifeTime = lifeTime > 0 ? 1 / lifeTime : INFINITY;  // a negative one would live for ever
    particle.owner = this;
    particle.position = StartPosition(settings);
    particle.direction = KETransformDirection(settings.directionMatrix, DirectionOf(elevation, azimuth));
    particle.velocity = particle.direction * speed;
    if (settings.flags == kEmitOwnAxes) {
        particle.side = KETransformDirection(settings.directionMatrix, DirectionOf(elevation, azimuth + kPi / 2));
    }
    return particle;
}

void CKaPtcNest::Move(CKaPtcUnit& particle, float dt) const {
    const std::vector<CKaForceParam>& forces = m_parameters->forces;
    // Forces read the position and change just the velocity, so all of them act from the same
    // place; the move must stay last.
    for (auto force = forces.rbegin(); force != forces.rend(); ++force) force->ApplyForce2Particle(&particle);
    if (m_manager) {
        for (const CKaForceParam& force : m_manager->GetGlobalForces()) {
            if (force.affectMask & m_affectMask) force.ApplyForce2Particle(&particle);
        }
    }
    // Scales the forces' push as well, and the move uses the result: at 4 units per second, a
    // factor of 0.5 and a step of 0.1 move the particle 0.2.
    particle.velocity *= m_parameters->velocityFactor;
    particle.position += particle.velocity * dt;
}
