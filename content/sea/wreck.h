#pragma once

#include "content/sea/assembly.h"
#include "content/sea/plants.h"
#include "content/sea/studio/lighting.h"

namespace sea {

/// The sunken ship: her hull, what is left of her masts and rigging, and what she has spilled on the sand.
class Wreck {
public:
    Wreck();

    /// In world space.
    const Model& Timber() const { return m_timber; }

    /// What has taken root on and beside her.
    std::vector<Plant> Growth() const;

    void AddTimberTo(MeshDesc& boat, const MaterialDesc& wood, const Lighting& lighting) const;

    /// Adds the sails and ropes to the floor's mesh, after its plants. The engine sorts translucent things by node and
    /// draws the floor after the boat, so in the boat's mesh they would be covered by the kelp behind them.
    void AddClothTo(PackWriter& pack, MeshDesc& floor, const Lighting& lighting) const;

private:
    // These take the points of the upright ship.
    void AddSpar(Vec3 from, Vec3 to, float fromRadius, float toRadius);
    void AddStump(Vec3 foot, float height, float radius);
    void AddRope(Vec3 from, Vec3 to, float sag, float thickness = 1);
    void AddShrouds(Vec3 top, float along, float side);
    /// Hangs a sail from a yard. `firstRow` is the share of the painted sail, from its head, that is left out.
    void AddSail(Vec3 left, Vec3 right, float drop, float firstRow);
    void AddMainmast();
    void AddHeadRigging();

    /// The sand at a distance along her keel, and out from it towards the camera.
    Vec3 BesideHull(float along, float out) const;
    void AddFlotsam();

    Frame m_pose;
    Model m_timber, m_cloth;
};

}  // namespace sea
