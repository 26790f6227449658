#pragma once

#include "content/kit/noise.h"
#include "content/sea/assembly.h"
#include "content/sea/plants.h"
#include "content/sea/studio/lighting.h"

namespace sea {

/// Everything that lies or grows on the sand, from the coral gardens in front to the crags in the haze.
class Reef {
public:
    /// `plants` grow elsewhere, but must be sorted and drawn with the reef's own.
    explicit Reef(std::vector<Plant> plants);

    Model ShadowCasters() const;

    /// Add the reef to the floor's mesh, and their textures to the pack: the rocks and corals first, and the plants
    /// after all that they may hide, because their solid parts write their depth with the opaque things.
    void AddTo(PackWriter& pack, MeshDesc& floor, const Lighting& lighting) const;
    void AddPlantsTo(PackWriter& pack, MeshDesc& floor) const;

private:
    struct Garden;

    /// Returns the rock.
    Model AddRock(Vec3 base, float radius, float height, int sides);
    void AddGarden(const Garden& garden);
    void AddCrag(Vec2 site, float radius, float height);
    void AddArch(Vec2 from, Vec2 to, float height);
    void AddGrove(Vec2 site, float radius, float height, int count);
    void AddBrainCoral(Vec3 base, float radius);
    void AddSponges(Vec3 base, float height);
    void AddStarfish(Vec2 site, Vec3 color);
    void AddScatter();

    Vec2 Near(Vec2 site, float least, float most);

    Random m_random{7};
    Model m_rocks, m_corals;
    std::vector<Plant> m_plants;
};

}  // namespace sea
