/*
 * Lays out the reef and turns it into geometry. The constructor does all the placing, and its
 * helpers gather the results in three stores: m_rocks, m_corals and m_plants. Whatever varies is
 * drawn from the single m_random, so adding, removing or reordering one draw shifts all the later
 * ones and rearranges what is built after it. The const methods only read the stores:
 * ShadowCasters returns the shapes that block light, AddTo bakes the rocks and corals into the
 * floor's mesh, and AddPlantsTo adds the plants as cards.
 */
#include "content/sea/reef.h"

#include <array>

#include "content/sea/stage.h"
#include "content/sea/studio/drawing.h"

namespace sea {
namespace {

/// Lumps lit from above, pores, and patches of pink crust.
Rgba PaintRock(Vec2 uv) {
    const auto lumps = [](Vec2 p) { return TilingFbm(p * 6, 6, 6, 5, 1, 0.6f); };
    // The height here less the height slightly farther along v: positive where the surface falls
    // away in that direction, which passes for light from one side.
    const float relief = lumps(uv) - lumps(uv + Vec2{0, 0.006f});
    const Cells pores = TilingCells(uv * 26, 26, 2);
    const float pore = Inside(pores.nearest - 0.3f * Square(ToUnit(Hash(pores.id + 1))), 0.12f);
    const float crust = Smoothstep(0.2f, 0.4f, TilingFbm(uv * 5, 5, 5, 4, 3, 0.65f));
    const Vec3 stone = Mix(Vec3{0.72f, 0.76f, 0.78f}, Vec3{0.98f, 0.80f, 0.84f}, crust);
    return stone * (1 + 0.2f * lumps(uv) + 1.3f * relief - 0.18f * pore);
}

/// The winding grooves of a brain coral: waves of one length in all directions make a maze.
Rgba PaintMaze(Vec2 uv) {
    constexpr int kWaves = 24;
    float sum = 0;
    for (int i = 0; i < kWaves; ++i) {
        const Vec2 wave = Heading(kPi * i / kWaves) * 7;
        // Rounding to whole cycles is what makes the texture tile: at i = 6 the wave (4.95, 4.95)
        // becomes (5, 5). Half a turn of directions is enough, since the opposite heading gives
        // the same family of waves.
        sum += std::sin(kTau * (Dot(uv, {std::round(wave.x), std::round(wave.y)}) + ToUnit(Hash(i, 1))));
    }
    return Mix(Vec3{0.6f, 0.55f, 0.62f}, Grey(1), Smoothstep(0.2f, 2.6f, std::abs(sum)));
}

/// Projects a texture from above and before, which leaves no seam or pole in sight.
void Drape(Model& model, float tile) {
    for (Vertex& vertex : model.vertices) {
        const Vec3 p = vertex.position;
        vertex.uv = Vec2{Dot(p, kToRight), 0.55f * Dot(p, kToCamera) - 0.85f * p.y} / tile;
    }
}

/// Dark stone, green with algae where it faces the light.
void Weather(Model& rock, float tile) {
    Drape(rock, tile);
    for (Vertex& vertex : rock.vertices) {
        const float algae = Smoothstep(0.35f, 0.95f, vertex.normal.y + 0.6f * Noise(vertex.position * 0.6f, 4));
        vertex.color = Mix(Vec3{0.24f, 0.33f, 0.50f}, Vec3{0.33f, 0.56f, 0.52f}, algae);
    }
}

/// A direction on the upper part of a sphere, from a little below its equator (v = 0) to its top.
Vec3 OnDome(float u, float v) {
    const Vec2 rise = Heading(Radians(Mix(-25.0f, 90.0f, v))), around = Heading(kTau * u);
    return {around.y * rise.x, rise.y, around.x * rise.x};
}

}  // namespace

/// A rock with what has settled on and around it.
struct Reef::Garden {
    Vec2 site;
    float radius, height;
    float growth;  // the height of its plants
    ePlant crown;  // on its top
};

Reef::Reef(std::vector<Plant> plants) : m_plants(std::move(plants)) {
    // The near gardens stand between the key points' lines of sight, where they frame the chest without hiding it.
    constexpr Garden kGardens[] = {
        {{27.6f, -1.6f}, 1.8f, 1.3f, 2.4f, kSeaFan},     {{26.8f, -11.4f}, 1.4f, 0.9f, 1.9f, kStaghorn},
        {{23.9f, -19.8f}, 0.9f, 0.55f, 1.4f, kAnemone},  {{17.0f, -25.4f}, 1.5f, 1.0f, 2.0f, kSoftCoral},
        {{14.9f, -35.0f}, 0.8f, 0.45f, 1.1f, kStaghorn}, {{5.9f, -35.6f}, 1.6f, 1.2f, 2.1f, kSeaFan},
        {{12.5f, 4.5f}, 2.4f, 1.7f, 2.6f, kSoftCoral},   {{-10.5f, -20.5f}, 2.8f, 2.0f, 3.0f, kSeaWhip},
        {{21.0f, 13.5f}, 3.6f, 3.2f, 4.0f, kStaghorn},   {{-9.0f, -35.0f}, 3.6f, 3.0f, 4.0f, kSoftCoral},
        {{2.0f, 19.0f}, 4.2f, 3.4f, 4.2f, kSeaFan},      {{21.0f, -36.0f}, 1.5f, 1.0f, 1.8f, kSeaWhip},
    };
    for (const Garden& garden : kGardens) AddGarden(garden);

    AddCrag({-50, -34}, 9, 22);
    AddCrag({-62, -12}, 13, 9);
    AddCrag({-22, -62}, 10, 19);
    AddCrag({-16, 52}, 10, 15);
    AddCrag({14, 44}, 9, 25);
    AddCrag({44, 22}, 9, 14);
    AddArch({-52, 12}, {-42, 36}, 20);

    AddGrove({-20, -25}, 5, 20, 9);
    AddGrove({-14, 16}, 5, 17, 8);
    AddGrove({17, 19}, 5, 21, 9);
    AddGrove({-15, -43}, 4, 19, 7);
    AddGrove({31, 9}, 2.5f, 12, 5);

    AddStarfish({25, -7}, Hex(0xff6432));
    AddStarfish({18.5f, -18.5f}, Hex(0xff5050));
    AddStarfish({10.5f, -33}, Hex(0xff8232));
    AddScatter();
}

Vec2 Reef::Near(Vec2 site, float least, float most) {
    const Vec2 direction = Heading(m_random.Between(0, kTau));
    return site + direction * m_random.Between(least, most);
}

Model Reef::AddRock(Vec3 base, float radius, float height, int sides) {
    // A sphere, chipped by planes at random.
    std::array<Vec3, 18> chips;
    for (Vec3& chip : chips) {
        // Braces fix the order of the two draws, left to right; as arguments of an ordinary call
        // their order would be unspecified.
        const Vec2 at{m_random.Next(), m_random.Next()};
        // A plane's unit normal divided by its distance from the centre, so that Dot(d, chip)
        // below is one over the distance to that plane along d.
        chip = OnDome(at.x, at.y) / m_random.Between(0.72f, 1.05f);
    }
    Model rock;
    rock.AddSurface(sides, std::max(sides * 2 / 5, 2), [&](float u, float v) {
        const Vec3 d = OnDome(u, v);
        // The largest value belongs to the nearest plane. Starting at 0.8 caps the radius where no
        // plane cuts, at 1.12 / 0.8 = 1.4, while a plane at 0.72 met head on leaves about 0.81,
        // both before the noise.
        float closeness = 0.8f;
        for (Vec3 chip : chips) closeness = std::max(closeness, Dot(d, chip));
        const Vec3 shape = d * (1.12f / closeness + 0.14f * Noise(d * 2.5f + base));
        // At v = 0 the dome's y is about -0.42, so the open lower rim ends up below the base and
        // out of sight.
        return Vertex{base + shape * Vec3{radius, height, radius}};
    });
    Weather(rock, 3 + radius);
    m_rocks.Add(rock);
    return rock;
}

void Reef::AddGarden(const Garden& garden) {
    const Model rock = AddRock(OnSand(garden.site), garden.radius, garden.height, 18);
    const auto beside = [&](float right, float forward) {
        const Vec3 offset = (kToRight * right + kToCamera * forward) * garden.radius;
        return OnSand(garden.site + Vec2{offset.x, offset.z});
    };
    for (float side : {-1.15f, 1.15f}) {
        const float size = m_random.Between(0.35f, 0.55f);
        AddRock(beside(side, m_random.Between(-0.7f, 0)), garden.radius * size, garden.height * size, 10);
    }

    const auto perch = [&](float lowest) {
        // Counts on later vertices lying higher on the rock: with 150 of them, perch(0.8f) picks
        // from index 120 up. The limit below catches a draw so close to 1 that it would land past
        // the end. The root is then sunk a little, so that the plant does not float.
        const size_t index = static_cast<size_t>(m_random.Between(lowest, 1) * rock.vertices.size());
        return rock.vertices[std::min(index, rock.vertices.size() - 1)].position - kUp * (0.08f * garden.growth);
    };
    m_plants.push_back({garden.crown, perch(0.8f), garden.growth});
    for (ePlant kind : {kStaghorn, kAnemone, kSeaWhip, kSoftCoral}) {
        // The sea fan is not in this list, so a garden crowned with one gets four more plants and
        // the others get three. Skipping before perch also skips its draws.
        if (kind == garden.crown) continue;
        const Vec3 root = perch(0.3f);
        m_plants.push_back({kind, root, garden.growth * m_random.Between(0.5f, 0.7f)});
    }
    for (int i = 0; i < 5; ++i) {
        const Vec3 root = OnSand(Near(garden.site, garden.radius, 1.5f * garden.radius));
        m_plants.push_back({kSeagrass, root, garden.growth * m_random.Between(0.55f, 0.95f)});
    }

    // A coin toss puts the coral and the sponges on opposite sides: with 0.6, the coral stands 0.6
    // radii to the right and the sponges 0.66 to the left.
    const float side = m_random.Next() < 0.5f ? -0.6f : 0.6f;
    AddBrainCoral(beside(side, 1), 0.3f * garden.growth);
    AddSponges(beside(-1.1f * side, 0.95f), 0.5f * garden.growth);
}

void Reef::AddCrag(Vec2 site, float radius, float height) {
    AddRock(OnSand(site), radius * 0.6f, height, 16);
    for (float size : {0.62f, 0.3f}) {
        // The companions trade height for breadth: beside a crag of radius 9 and height 22, one
        // has radius 4.3 and height 13.6, the other 7.2 and 6.6.
        AddRock(OnSand(Near(site, radius * 0.5f, radius * 0.8f)), radius * (1.1f - size), height * size, 11);
    }
}

void Reef::AddArch(Vec2 from, Vec2 to, float height) {
    const auto span = [&](float t) {
        // The cosine eases the ground point from one foot to the other while the sine lifts it.
        // Taking off 2 buries both feet: a height of 20 gives -2, 18 and -2 above the sand at t =
        // 0, 0.5 and 1.
        const Vec2 swing = Heading(kPi * t);
        return OnSand(Mix(from, to, 0.5f - 0.5f * swing.x)) + kUp * (height * swing.y - 2);
    };
    Model arch;
    arch.AddTube(16, 8, span, [](float t) { return Mix(6.0f, 2.4f, Arch(t * t)); }, {});
    // Roughen before weathering, because Drape projects the texture from the final positions.
    for (Vertex& vertex : arch.vertices) vertex.position += vertex.normal * (1.8f * Fbm(vertex.position / 6, 2));
    Weather(arch, 12);
    m_rocks.Add(arch);
}

void Reef::AddGrove(Vec2 site, float radius, float height, int count) {
    for (int i = 0; i < count; ++i) {
        const Vec3 root = OnSand(Near(site, 0.3f * radius, radius)) - kUp * 0.5f;
        // The first of each three is a young one, so a grove of nine has three.
        m_plants.push_back({i % 3 ? kKelp : kYoungKelp, root, height * m_random.Between(0.5f, 1)});
    }
}

void Reef::AddBrainCoral(Vec3 base, float radius) {
    const Vec3 color = Mix(Hex(0xc8be6e), Hex(0xe18c8c), m_random.Next());
    Model coral;
    coral.AddSurface(14, 5, [&](float u, float v) {
        // Lifting by 0.25 and flattening by 0.8 puts the top exactly one radius above the base,
        // and the rim about 0.14 radii below it.
        return Vertex{base + (OnDome(u, v) + kUp * 0.25f) * Vec3{radius, 0.8f * radius, radius}, {}, color};
    });
    Drape(coral, 2.2f * radius);
    m_corals.Add(coral);
}

void Reef::AddSponges(Vec3 base, float height) {
    const Vec3 color = m_random.Next() < 0.5f ? Vec3{1.15f, 0.8f, 0.3f} : Vec3{0.72f, 0.48f, 0.92f};
    const float heading = m_random.Between(0, kTau);
    Model sponges;
    for (int i = 0; i < 3; ++i) {
        const float h = height * (1 - 0.23f * i), r = 0.125f * height;
        // They lean to the camera, which is too low to see into an upright one.
        const Vec2 out = Heading(heading + i * kTau / 3);
        const Vec3 aside{out.x, 0, out.y};
        const Frame frame = Frame::Along(base + aside * r, Normalize(kUp + aside * 0.22f + kToCamera * 0.28f));
        sponges.AddLathe(frame, 8, {{0.45f * r, -0.3f}, {r, 0.5f * h}, {1.15f * r, 0.95f * h}, {0.85f * r, h}}, color);
        // A dark cone from the rim down to a point at 0.8 of the height makes the solid tube look
        // hollow.
        sponges.AddLathe(frame, 8, {{0.85f * r, h}, {0, 0.8f * h}}, color * 0.25f);
    }
    // The glow rises from -0.1 at the base through zero at a quarter of the height to about 0.3 at
    // the tallest rim. It needs all three tubes in place.
    for (Vertex& vertex : sponges.vertices) vertex.glow = Grey(0.4f * (vertex.position.y - base.y) / height - 0.1f);
    Drape(sponges, 1.2f);
    m_rocks.Add(sponges);
}

void Reef::AddStarfish(Vec2 site, Vec3 color) {
    constexpr int kArms = 5;
    Model star;
    star.AddSurface(4 * kArms, 2, [&](float u, float v) {
        // Four steps for each arm meet the curve at its tip (0.75), flank (about 0.33), notch
        // (0.24) and the other flank.
        const float reach = Mix(0.24f, 0.75f, std::pow(0.5f + 0.5f * std::cos(kTau * kArms * u), 2.5f));
        // The angle runs backwards so that the faces wind as OnDome's do; site.x only turns each
        // star differently.
        const Vec2 offset = Heading(site.x - kTau * u) * (reach * (1 - v * v));
        return Vertex{OnSand(site + offset) + kUp * (0.05f + 0.24f * v), {}, color};
    });
    Drape(star, 0.6f);
    m_corals.Add(star);
}

void Reef::AddScatter() {
    constexpr int kPebbles = 24, kGrassPatches = 22;
    constexpr float kClearing = 7;  // around the chest
    for (int i = 0; i < kPebbles; ++i) {
        const float radius = m_random.Between(0.15f, 0.45f);
        AddRock(OnSand(Near(kChestSite, 5, 27)), radius, 0.6f * radius, 6);
    }
    for (int i = 0; i < kGrassPatches; ++i) {
        const Vec2 site = Near(kWreckSite, 9, 36);
        // A rejected patch is not replaced, so there may be fewer than kGrassPatches.
        if (Length(site - kChestSite) < kClearing) continue;
        // From 2 units behind the chest towards the camera, grass stays 0.66 to 1.1 high and so
        // does not screen it; farther back it grows to between 1.8 and 3.
        const bool isInFront = Dot(OnSand(site) - OnSand(kChestSite), kToCamera) > -2;
        for (int tuft = 0; tuft < 3; ++tuft) {
            const Vec3 root = OnSand(Near(site, 0.3f, 1.5f)) - kUp * 0.1f;
            m_plants.push_back({kSeagrass, root, m_random.Between(0.6f, 1) * (isInFront ? 1.1f : 3)});
        }
    }
}

Model Reef::ShadowCasters() const {
    Model casters = m_rocks;
    casters.Add(m_corals);
    // A slim cone stands in for each plant.
    for (const Plant& plant : m_plants) {
        // A hanging plant, whose height is negative, shrinks to nothing and casts no shadow.
        // Anything taller than 3 counts as 3, which makes a cone 1.2 high.
        const float size = std::clamp(plant.height, 0.0f, 3.0f);
        casters.AddLathe({plant.root}, 5, {{0, 0}, {0.2f * size, 0.4f * size}}, {});
    }
    return casters;
}

void Reef::AddTo(PackWriter& pack, MeshDesc& floor, const Lighting& lighting) const {
    AddTexture(pack, "rock", Picture::Paint(512, 512, PaintRock), {3, 80});
    AddTexture(pack, "maze", Picture::Paint(256, 256, PaintMaze), {3, 80});

    AddPart(floor, lighting.Bake(VisiblePart(m_rocks)), Material(kEffectProp, kOpaque, {"rock", kCausticsTexture}));
    AddPart(floor, lighting.Bake(VisiblePart(m_corals)), Material(kEffectProp, kOpaque, {"maze", kCausticsTexture}));
}

void Reef::AddPlantsTo(PackWriter& pack, MeshDesc& floor) const {
    AddTexture(pack, "plants", PaintPlants(), kCutout);

    // PlantCards takes its list by value, so its sorting leaves m_plants as it was. The returned
    // index lets the depth pass below reuse the same cards.
    const int cards = AddPart(floor, PlantCards(m_plants), Material(kEffectPlant, kTranslucent, {"plants"}));
    AddPass(floor, cards, Material(kEffectPlantDepth, kMultiply, {"plants"}));
}

}  // namespace sea
