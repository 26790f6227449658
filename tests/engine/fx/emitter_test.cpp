// What emitters compute: keys, emission, motion and forces.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/emitter_manager.h"
#include "tests/math/near.h"

namespace {

// Outlasts the tests that use it, so that no death disturbs their counts, and a particle's
// position depends on its motion alone.
constexpr float kLongLife = 1000;

// Lets the pack write its settings into a fresh parameter object, the form in which a nest takes
// them. It serves both kinds of pack, because each has an Install for its own parameter type.
template <class Parameters, class Pack>
Ref<Parameters> Installed(Pack& pack) {
    auto parameters = MakeRef<Parameters>();
    pack.Install(parameters.Get());
    return parameters;
}

Ref<CKaPtcNest> NestOf(sPtcEmitInitPack pack) {
    auto nest = MakeRef<CKaPtcNest>();
    // The Ref that Installed returns dies at the end of this statement, so the nest has to hold on
    // to the parameters itself.
    nest->AttachParam(Installed<CKaPtcParam>(pack).Get());
    return nest;
}

Ref<CKaRibbonNest> NestOf(sRibEmitInitPack pack) {
    auto nest = MakeRef<CKaRibbonNest>();
    nest->AttachParam(Installed<CKaRibParam>(pack).Get());
    return nest;
}

/// One particle a second, flying along +x.
sPtcEmitInitPack Jet(float speed) {
    // What is not set here keeps the pack's default, the rate among it. An azimuth range without
    // width takes chance out of the direction, so tests can expect exact positions.
    sPtcEmitInitPack pack;
    pack.lifeTime = kLongLife;
    pack.speed = speed;
    pack.azimuthRange = {0, 0};
    return pack;
}

// For particles `t` is the share of life that is left, 1 at birth and 0 at death. For ribbons it
// is the place along the trail.
template <class Parameters>
CKEVec4 ColorOf(const Parameters& parameters, float t) {
    CKEVec4 color;
    parameters->CountColor(&color, t);
    return color;
}

// `a` and `b` form a divisor: the push away from the point is 1 / (a + b * distance) a second, so
// a larger `a` weakens it and a negative one pulls. At distance 2, a = 0 and b = 1 give 0.5, which
// is 0.05 in a step of 0.1.
CKaForceParam PointForce(const CKEVec3& point, float a, float b = 0) {
    CKaForceParam force;
    force.SetTypePoint(point);
    force.SetForceParam({a, b, 0});
    return force;
}

// Starts as a point force for the constants, which survive the change of type. With d as the plane
// equation's value, a particle above gains normal / d / (a + b * d) a second. For {0, 2, 0, 1} and
// y = 0.5, d is 2, so a = 1 and b = 2 give 2 / 2 / 5 = 0.2, or 0.02 in a step of 0.1.
CKaForceParam PlaneForce(const skeplane& plane, float a, float b = 0) {
    CKaForceParam force = PointForce({0, 0, 0}, a, b);
    force.SetTypePlane(plane);
    return force;
}

// The points give the line's course, not its ends: a particle at {1, 9, 3} lies past `to` = {1, 5,
// 0} and still counts as 3 away, so a = b = 1 give 1 / (1 + 3) a second.
CKaForceParam LineForce(const skevec3& from, const skevec3& to, float a, float b = 0) {
    CKaForceParam force = PointForce({0, 0, 0}, a, b);
    force.SetTypeLine(CKELine(&from, &to));
    return force;
}

// --- Keys

TEST(ParticleKeys, AreSortedThinnedAndBlended) {
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> keys;  // the life, and the value of every channel
        std::vector<std::pair<float, float>> samples;
    } cases[] = {
        {"the defaults", {}, {{1, 1}, {0.5f, 0.5f}, {0.01f, 0.01f}}},
        {"only the four highest stay",
         {{0.8f, 5}, {0, 1}, {0.4f, 3}, {0.6f, 4}, {0.2f, 2}},
         {{0.1f, 2}, {0.3f, 2.5f}, {0.5f, 3.5f}, {0.7f, 4.5f}, {0.9f, 5}}},
        {"an empty slot is zero", {{0, 2}, {0.5f, 4}, {1, 8}}, {{0, 0}, {0.25f, 3}, {0.75f, 6}}},
        {"a lone key fades toward death", {{0.5f, 4}}, {{1, 4}, {0.25f, 2}}},
        {"equal lives count once", {{0.25f, 2}, {0.25f, 2}, {0.1f, 1}, {0.5f, 3}, {1, 4}}, {{0.1f, 1}}},
    };
    for (const auto& c : cases) {
        sPtcEmitInitPack pack;
        for (const auto& [life, value] : c.keys) {
            pack.AppendColor(life, CKEVec4(value));
            // Opposite signs tell width from height, so swapped components would show.
            pack.AppendScale(life, {value, -value});
        }
        const auto parameters = Installed<CKaPtcParam>(pack);
        for (const auto& [life, value] : c.samples) {
            CKEVec2 size;
            parameters->CountScale(&size, life);
            EXPECT_TRUE(Near(ColorOf(parameters, life), CKEVec4(value))) << c.what << " at " << life;
            // Without keys the two channels differ: colour fades with life, while size stays at 1.
            EXPECT_TRUE(Near(size, c.keys.empty() ? CKEVec2(1, 1) : CKEVec2(value, -value))) << c.what;
        }
    }
}

// Unlike particles, ribbons keep both keys of a shared place. The one appended first ends the
// stretch below, so 0.5 itself gives 2, and the second starts the stretch above, so 0.75 lies
// halfway between 7 and 9.
TEST(RibbonKeys, MakeAStepWhereTwoShareAPlace) {
    sRibEmitInitPack pack;
    for (const auto& [along, value] : {std::pair{1.0f, 9.0f}, {0.5f, 2}, {0.5f, 7}, {0, 0}}) {
        pack.AppendColor(along, CKEVec4(value));
    }
    const auto parameters = Installed<CKaRibParam>(pack);
    EXPECT_TRUE(Near(ColorOf(parameters, 0.5f), CKEVec4(2.0f)));
    EXPECT_TRUE(Near(ColorOf(parameters, 0.75f), CKEVec4(8.0f)));

    float width = 0;
    parameters->CountScale(width, 0.3f);
    EXPECT_FLOAT_EQ(width, 1);
}

TEST(EmitterPacks, RefuseKeysAndForcesThatDoNotFit) {
    const CKEVec4 white(1.0f);
    sPtcEmitInitPack particles;
    sRibEmitInitPack ribbon;
    // NAN fails every ordered comparison, so a check for values below 0 or above 1 would let it
    // through.
    for (const float t : {-0.1f, 1.5f, NAN}) {
        EXPECT_EQ(particles.AppendColor(t, white), -1);
        EXPECT_EQ(particles.AppendScale(t, {1, 1}), -1);
        EXPECT_EQ(ribbon.AppendColor(t, white), -2);
        EXPECT_EQ(ribbon.AppendScale(t, 2), -2);
    }

    const CKaForceParam force;
    // The count starts at 1, which shows that the refused keys took no room. Both ends of the
    // range are accepted. Particles take a fifth key because thinning comes after appending,
    // whereas a ribbon is full at four and answers -1, not the -2 for a bad place.
    for (int count = 1; count <= 5; ++count) {
        EXPECT_EQ(particles.AppendColor(1, white), count);
        EXPECT_EQ(particles.AppendScale(0, {1, 1}), count);
        EXPECT_EQ(ribbon.AppendColor(1, white), count <= 4 ? count : -1);
        EXPECT_EQ(ribbon.AppendScale(0, 1), count <= 4 ? count : -1);
        particles.AppendForce(&force);
    }
    EXPECT_EQ(particles.forces.size(), 4u);
}

// --- Emission and motion

TEST(Particles, CarryTheFractionOfARateOverAndDieWhenTheirTimeIsUp) {
    sPtcEmitInitPack pack;
    pack.emitRate = 2.5f;
    const auto stillborn = NestOf(pack);
    pack.lifeTime = 2;
    const auto nest = NestOf(pack);

    for (const size_t alive : {2, 2 + 3, 3 + 2, 2 + 3}) {
        nest->Update(1);
        stillborn->Update(1);
        EXPECT_EQ(nest->GetParticles().size(), alive);
        EXPECT_TRUE(stillborn->IsEmpty());
    }
    // The oldest come first. Life 0 still counts as alive; the next update would remove this one.
    EXPECT_EQ(nest->GetParticles().front().life, 0);
    EXPECT_EQ(nest->GetParticles().back().life, 0.5f);
}

// The factor applies before the move and ignores the step. The first update halves 8 to 4 and
// moves by 4 * 1, the second halves 4 to 2 and moves by 2 * 0.25, which makes 4.5.
TEST(Particles, SlowDownOnceAnUpdateWhateverItsStep) {
    sPtcEmitInitPack pack = Jet(8);
    pack.velocityFactor = 0.5f;
    const auto nest = NestOf(pack);
    nest->Update(1);
    nest->Update(0.25f);
    EXPECT_TRUE(Near(nest->GetParticles().at(0).velocity, {2, 0, 0}));
    EXPECT_TRUE(Near(nest->GetParticles().at(0).position, {4.5f, 0, 0}));
}

TEST(Particles, SpreadOverTheirRanges) {
    sPtcEmitInitPack pack = Jet(5);
    pack.emitRate = 300;
    pack.speedVariation = 1;
    pack.lifeTimeVariation = kLongLife / 2;
    pack.elevationRange = {0.2f, 0.6f};
    pack.azimuthRange = {1, 2};
    const auto nest = NestOf(pack);
    nest->Update(1);

    // Asks that the smallest value lie in the lowest tenth of the range and the largest in the
    // highest, without leaving it. For 4 to 6 the minimum must fall between 4 and 4.2, give or
    // take 0.001. With 300 evenly spread values, the chance of an empty tenth is 0.9^300, about
    // 2e-14.
    const auto expectSpread = [&](float low, float high, auto measure) {
        std::vector<float> values;
        for (const CKaPtcUnit& particle : nest->GetParticles()) values.push_back(measure(particle));
        const float reach = (high - low) / 20, rounding = reach / 100;
        EXPECT_NEAR(*std::min_element(values.begin(), values.end()), low + reach, reach + rounding);
        EXPECT_NEAR(*std::max_element(values.begin(), values.end()), high - reach, reach + rounding);
    };
    expectSpread(4, 6, [](auto& p) { return KELength(p.velocity); });
    expectSpread(0.2f, 0.6f, [](auto& p) { return std::asin(p.velocity.y / KELength(p.velocity)); });
    expectSpread(1, 2, [](auto& p) { return std::atan2(p.velocity.z, p.velocity.x); });
    expectSpread(500, 1500, [](auto& p) { return 1 / p.inverseLifeTime; });
}

TEST(Particles, FlyAlongTheDirectionThatTheyAreGiven) {
    const struct {
        skevec3 given, flown;
    } cases[] = {
        {{1, 0, 0}, {1, 0, 0}},   {{0, 0, -7}, {0, 0, -1}},       {{0, 2, 0}, {0, 1, 0}},
        {{0, -1, 0}, {0, -1, 0}}, {{0, -3, 4}, {0, -0.6f, 0.8f}}, {{0, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        sPtcEmitInitPack pack = Jet(1);
        // An elevation of exactly a quarter turn points along the given axis, so the full circle
        // of azimuths makes no difference. The given length is dropped, and a zero vector falls
        // back to +y.
        EXPECT_EQ(pack.SetSpeedDirect(c.given, kPi / 2, kPi / 2, -kPi, kPi), 0);
        const auto nest = NestOf(pack);
        nest->Update(1);
        EXPECT_TRUE(Near(nest->GetParticles().at(0).velocity, c.flown, 1e-3f));
    }
}

TEST(Ribbons, DropAPointASecondThatLivesFourByDefault) {
    const auto nest = NestOf(sRibEmitInitPack());
    for (const size_t alive : {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4}) {
        nest->Update(0.5f);
        EXPECT_EQ(nest->GetPoints().size(), alive);
    }
    EXPECT_EQ(nest->GetPoints().front().life, 0.5f);
    EXPECT_EQ(nest->GetPoints().back().life, 3.5f);
}

TEST(Emitters, EmitNothingForARateOrStepThatIsNotFiniteAndThenRecover) {
    const auto particles = NestOf(Jet(1));
    const auto ribbon = NestOf(sRibEmitInitPack());
    const auto step = [&](float rate, float dt) {
        for (EmitterNest* nest : std::array<EmitterNest*, 2>{particles.Get(), ribbon.Get()}) {
            nest->SetEmitRate(rate);
            EXPECT_EQ(nest->Update(dt), 0);
        }
    };

    step(1, 1);
    // A bad rate still lets the 0.25 seconds pass, while a bad step moves nothing. The first
    // particle thus travels 1 + 3 * 0.25 + 1 = 2.75.
    for (const float bad : {INFINITY, -INFINITY, NAN}) {
        step(bad, 0.25f);
        step(1, bad);
    }
    step(1, 1);
    ASSERT_EQ(particles->GetParticles().size(), 2u);
    EXPECT_TRUE(Near(particles->GetParticles()[0].position, {2.75f, 0, 0}));
    EXPECT_EQ(ribbon->GetPoints().size(), 2u);

    // Counting down from here one by one would never end.
    step(1e30f, 0.25f);
    const size_t flood = particles->GetParticles().size();
    step(0, 0.25f);
    EXPECT_EQ(particles->GetParticles().size(), flood);
}

// --- Forces

TEST(Forces, FollowTheirLawsAndRestWhereThoseDivideByZero) {
    const skevec3 origin{0, 0, 0};
    const skeplane floor{0, 1, 0, 0};
    const struct {
        const char* what;
        CKaForceParam force;
        skevec3 position, gain;
    } cases[] = {
        {"none", {}, {2, 0, 0}, {0, 0, 0}},
        {"a point", PointForce({1, 0, 0}, 1), {3, 0, 0}, {0.1f, 0, 0}},
        {"a point that weakens", PointForce(origin, 0, 1), {2, 0, 0}, {0.05f, 0, 0}},
        {"a point that pulls", PointForce(origin, -1), {0, 3, 4}, {0, -0.06f, -0.08f}},
        {"above a plane", PlaneForce(floor, 1), {7, 0.5f, 0}, {0, 0.2f, 0}},
        {"below a plane", PlaneForce(floor, 1), {7, -0.5f, 0}, {0, -0.2f, 0}},
        {"a plane is not normalised", PlaneForce({0, 2, 0, 1}, 1, 2), {0, 0.5f, 0}, {0, 0.02f, 0}},
        {"a line", LineForce({1, 0, 0}, {1, 5, 0}, 1, 1), {1, 9, 3}, {0, 0, 0.025f}},
        {"on the point", PointForce(origin, 1), origin, {0, 0, 0}},
        {"on the plane", PlaneForce(floor, 1), {7, 0, 0}, {0, 0, 0}},
        {"on the line", LineForce(origin, {0, 1, 0}, 1), {0, 4, 0}, {0, 0, 0}},
        {"no constants", PointForce(origin, 0), {2, 0, 0}, {0, 0, 0}},
        {"constants that cancel", PointForce(origin, -2, 1), {2, 0, 0}, {0, 0, 0}},
    };
    const auto nest = NestOf(Jet(0));
    // Sets the step of 0.1 that the gains contain. The force finds it through the particle's
    // owner.
    nest->Update(0.1f);
    for (const auto& c : cases) {
        CKaPtcUnit particle{};
        particle.owner = nest.Get();
        particle.position = c.position;
        particle.velocity = {1, 1, 1};
        c.force.ApplyForce2Particle(&particle);
        EXPECT_TRUE(Near(particle.velocity - skevec3{1, 1, 1}, c.gain)) << c.what;
    }
}

// The wind stands 1 away from the origin, where the resting particles appear, so in one second it
// gives speed 1 and moves them by 1. The ribbon has the force twice, from its own pack and from
// the scene, and still stays put.
TEST(Forces, OfTheSceneReachTheParticlesWhoseMaskTheyShareAndNoRibbon) {
    CKaEmitMng manager(nullptr);
    CKaForceParam wind = PointForce({-1, 0, 0}, 1);
    wind.affectMask = 2;
    EXPECT_EQ(manager.AddGlobalForce(wind), 0);

    sRibEmitInitPack trail;
    trail.AppendForce(&wind);
    const auto sheltered = NestOf(Jet(0)), exposed = NestOf(Jet(0));
    const auto ribbon = NestOf(trail);
    // The second argument selects the bits to change. Of 6 and 10 only bit 2 is common, so it
    // joins the 1 that was already set, and bits 4 and 8 stay out.
    EXPECT_EQ(exposed->SetAffect(6, 10), 3u);
    ribbon->SetAffect(2, 2);
    manager.AddPtcNest(sheltered.Get());
    manager.AddPtcNest(exposed.Get());
    manager.AddRibNest(ribbon.Get());

    EXPECT_EQ(manager.Update(1), 0);
    EXPECT_TRUE(Near(sheltered->GetParticles().at(0).position, {0, 0, 0}));
    EXPECT_TRUE(Near(exposed->GetParticles().at(0).position, {1, 0, 0}));
    EXPECT_TRUE(Near(ribbon->GetPoints().at(0).position, {0, 0, 0}));
}

// --- The manager's lists

TEST(EmitterManager, ListsANestAsOftenAsItIsAdded) {
    CKaEmitMng manager(nullptr);
    const auto nest = NestOf(Jet(0));
    EXPECT_EQ(manager.AddPtcNest(nest.Get()), 1);
    EXPECT_EQ(manager.AddPtcNest(nest.Get()), 2);
    manager.Update(1);
    EXPECT_EQ(nest->GetParticles().size(), 2u);

    EXPECT_EQ(manager.RemovePtcNestLib(nest.Get()), 1);
    for (const int result : {0, 0, 1}) EXPECT_EQ(manager.RemovePtcNest(nest.Get()), result);
    EXPECT_EQ(nest->GetRefCount(), 1);
}

TEST(EmitterManager, UpdatesAndFinallyReleasesItsLibrary) {
    const auto particles = NestOf(Jet(0));
    const auto ribbon = NestOf(sRibEmitInitPack());
    auto manager = std::make_unique<CKaEmitMng>(nullptr);
    manager->AddGlobalForce(PointForce({-1, 0, 0}, 1));
    // The library takes over a reference instead of adding its own, so a copy is made and detached
    // for it. The counts of 1 below prove that the manager gave it back.
    EXPECT_EQ(manager->AddPtcNestLib(Ref(particles).Detach()), 1);
    EXPECT_EQ(manager->AddRibNestLib(Ref(ribbon).Detach()), 1);
    manager->Update(1);
    EXPECT_FALSE(ribbon->IsEmpty());

    manager = nullptr;
    EXPECT_EQ(particles->GetRefCount(), 1);
    EXPECT_EQ(ribbon->GetRefCount(), 1);
    particles->Update(1);
    // Were the force still there, it would push from a distance of 2 and raise the speed to 2.
    EXPECT_TRUE(Near(particles->GetParticles().at(0).velocity, {1, 0, 0})) << "the force went with the manager";
}

}  // namespace
