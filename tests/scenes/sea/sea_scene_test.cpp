// What the scene does, seen on packs that hold nothing but a white marker or two.

#include <cfloat>
#include <cmath>
#include <map>

#include "tests/math/near.h"
#include "tests/scenes/sea/aquarium.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;
// The camera covers a tenth of the remaining way a frame, so 0.9^120, about 3e-6 of it, is left.
constexpr int kSettlingFrames = 120;
constexpr Rgb kWater{26, 153, 255};

// The values are the numbers of the effects in kEffects, and Marker() stores them in the material,
// so both must keep the same order.
enum eMarkerEffect { kWhiteEffect, kGaugeEffect };
constexpr char kEffects[] = R"(shader = {
    0 = {
        attrib = { p = pos }
        uniform = { m = { type = m4, src = obj_wvp } }
        vs = [[ attribute vec4 p; uniform mat4 m; void main() { gl_Position = m * p; } ]]
        fs = [[ void main() { gl_FragColor = vec4(1.0); } ]]
    }
    # Fills the screen with the two scrolls.
    1 = {
        attrib = { p = pos }
        uniform = { v = { type = f4, src = cu_v0 }, m = { type = m4, src = cu_m0 } }
        vs = [[ attribute vec4 p; void main() { gl_Position = vec4(p.xy, 0.0, 1.0); } ]]
        fs = [[ uniform mediump vec4 v; uniform mediump mat4 m;
                void main() { gl_FragColor = vec4(v.x, m[3].z, 0, 1); } ]]
    }
})";

/// An octahedron.
MeshDesc Marker(float radius, const skevec3& centre = {0, 0, 0}, eMarkerEffect effect = kWhiteEffect) {
    // Positions 0 and 1 are the tips on the x axis, 2 and 3 those on y, 4 and 5 those on z. Each
    // of the eight faces takes one tip from each pair.
    GeometryDesc geometry;
    for (const skevec3& axis : {skevec3{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) {
        geometry.positions.insert(geometry.positions.end(), {axis * radius, axis * -radius});
    }
    geometry.groups = {{0, {0, 2, 4, 0, 2, 5, 0, 3, 4, 0, 3, 5, 1, 2, 4, 1, 2, 5, 1, 3, 4, 1, 3, 5}}};

    MeshDesc mesh = SquareMesh();
    mesh.geometries = {geometry};
    mesh.materials[0].effect = effect;
    mesh.nodes[1].translation = centre;
    return mesh;
}

/// Rises from the origin by ten units in a hundred frames.
constexpr float kChestRadius = 3;
MeshDesc Chest() {
    MeshDesc mesh = Marker(kChestRadius);
    // Track time 165 is reached after 100 frames, so the chest climbs 0.1 a frame. The sequence
    // plays once and then holds its end, ten units up.
    mesh.nodes[1].translationTrack = {{{0, {0, 0, 0}}, {165, {0, 10, 0}}}};
    mesh.sequences = {{"open", kSequenceOnce, 0, 165}};
    return mesh;
}

// A yaw of 0 looks along -z and one of pi / 2 along -x.
struct View {
    skevec3 eye;
    float yaw;
};
// The places for scrolls of 0, 0.25, 0.5, 0.75 and 1.
constexpr View kKeyPoints[] = {{{45.043f, 5.124f, -6.049f}, 1.5708f},
                               {{42.641f, 5.124f, -21.181f}, 1.8413f},
                               {{35.472f, 4.960f, -30.403f}, 2.1118f},
                               {{18.202f, 3.424f, -47.811f}, 2.6704f},
                               {{14.094f, 2.767f, -49.324f}, 2.8449f}};

// t may lie outside 0 to 1. It then continues the line beyond a or b.
View Between(const View& a, const View& b, float t) {
    return {a.eye + (b.eye - a.eye) * t, a.yaw + (b.yaw - a.yaw) * t};
}

/// The pixel at which a camera that is tilted up by 10 degrees and sees 60 finds a point.
skevec2 Project(const skevec3& point, const View& view = kKeyPoints[0]) {
    constexpr float kTilt = kPi / 18;
    // The point must lie in front of the camera, since the result is divided by its depth. From
    // the first key point, (0, 10, 0) is 6.05 to the left and 45.2 deep. At 103.9 / 45.2 = 2.3
    // pixels a unit it lands near (66, 67), below the middle although it is higher than the eye,
    // because of the tilt.
    const skevec3 way = point - view.eye;
    const float right = way.x * std::cos(view.yaw) - way.z * std::sin(view.yaw);
    const float ahead = -way.x * std::sin(view.yaw) - way.z * std::cos(view.yaw);
    const float up = way.y * std::cos(kTilt) - ahead * std::sin(kTilt);
    const float depth = way.y * std::sin(kTilt) + ahead * std::cos(kTilt);
    const float scale = kHeight / 2 / std::tan(kPi / 6) / depth;
    return {kWidth / 2 + right * scale, kHeight / 2 - up * scale};
}

// Lists the centres of the pixels in the picture's order, so the first is in the topmost row that
// has any and the last in the lowest.
std::vector<skevec2> WhitePixels(const std::vector<Rgb>& picture) {
    std::vector<skevec2> places;
    for (int index = 0; index < kWidth * kHeight; ++index) {
        if (picture[index] == kWhite) places.push_back({index % kWidth + 0.5f, index / kWidth + 0.5f});
    }
    return places;
}

testing::AssertionResult ShowsMarkerAt(const std::vector<Rgb>& picture, const skevec2& place) {
    const std::vector<skevec2> pixels = WhitePixels(picture);
    // Averages all white pixels, so it suits pictures with a single marker. Without any white
    // pixel it stays at (0, 0), the corner, and fails for places elsewhere.
    skevec2 middle{0, 0};
    for (const skevec2& pixel : pixels)
        middle = {middle.x + pixel.x / pixels.size(), middle.y + pixel.y / pixels.size()};
    return Near(middle, place, 0.6f);
}

class SeaScene : public testing::Test {
protected:
    Aquarium Start(const std::map<std::string, MeshDesc>& meshes) {
        // The pack holds only the meshes that a test names, so nothing else can add white pixels.
        PackWriter pack;
        pack.AddFile("s/markers.ccf", ToBytes(kEffects));
        for (const auto& [name, mesh] : meshes) pack.AddFile(name + ".mf", WriteMesh(mesh));
        m_folder.Write("respack.bin", pack.Finish());
        // Builds the result in place. The destructor of an Aquarium cleans its scene up, which
        // must happen once.
        return {m_folder.Path(), kWidth, kHeight};
    }

    static void Touch(Aquarium& sea, const skevec2& place, int type = kSeaTouch) { sea.Post(type, place.x, place.y); }

    LogCapture m_log;
    TempFolder m_folder;
};

TEST(SeaFactory, AsksForASmallAntiAliasedFrameBuffer) {
    ska_entry_param parameters;
    // Begins with deeper buffers than expected, so that the factory has to lower both itself.
    parameters.colorBits = parameters.depthBits = 24;
    const std::unique_ptr<CSceneBase> scene(Scenesea(parameters));
    EXPECT_EQ(parameters.aaLevel, 1);
    EXPECT_EQ(parameters.colorBits, 16);
    EXPECT_EQ(parameters.depthBits, 16);
}

// --- The camera

constexpr skevec3 kLandmark{12, 3, 2};

TEST_F(SeaScene, ScrollingTakesTheCameraThroughItsKeyPointsAndNoFurther) {
    const auto& keys = kKeyPoints;
    const struct {
        double scroll;
        View view;
    } cases[] = {
        {0.25, keys[1]},
        {0.375, Between(keys[1], keys[2], 0.5f)},
        {0.5, keys[2]},
        {0.75, keys[3]},
        {1, keys[4]},
        {0, keys[0]},
        {1.7, keys[4]},
        {-0.5, keys[0]},
        {1e10, keys[4]},
        {-1e10, keys[0]},
        {DBL_MAX, keys[4]},
        {-DBL_MAX, keys[0]},
        {-0.125, Between(keys[0], keys[1], -0.5f)},
    };
    // One scene runs through all cases, each starting where the last came to rest. Near the end
    // they alternate between the two ends of the path, so a scroll that was ignored would show.
    // 1e10 does not fit into a 32-bit integer, and DBL_MAX not into a float.
    Aquarium sea = Start({{"floor", Marker(2, kLandmark)}});
    EXPECT_TRUE(ShowsMarkerAt(sea.After(1), Project(kLandmark)));
    for (const auto& c : cases) {
        sea.Post(kSeaScroll, c.scroll);
        EXPECT_TRUE(ShowsMarkerAt(sea.After(kSettlingFrames), Project(kLandmark, c.view))) << c.scroll;
    }
}

TEST_F(SeaScene, TheCameraGlidesATenthOfTheWayAFrameAndIgnoresWhatIsNotFinite) {
    Aquarium sea = Start({{"floor", Marker(2, kLandmark)}});
    sea.Post(kSeaScroll, 1);
    // The share of the way still ahead: 0.9^5 = 0.59 after the first round, 0.21 after the third.
    // The view is expected on the straight line between the two ends, not on the path through the
    // key points.
    float remaining = 1;
    for (const double junk : {NAN, INFINITY, -INFINITY}) {
        sea.Post(kSeaScroll, junk);
        // Another message type with a 0 that would send the camera back if it were taken for a
        // scroll.
        sea.Post(kSeaScroll - 1, 0);
        remaining *= std::pow(0.9f, 5.0f);
        EXPECT_TRUE(ShowsMarkerAt(sea.After(5), Project(kLandmark, Between(kKeyPoints[4], kKeyPoints[0], remaining))));
    }
}

// --- Touches

TEST_F(SeaScene, ATouchReplaysTheChestOnceItHasOpened) {
    const auto at = [](float height) { return Project({0, height, 0}); };
    Aquarium sea = Start({{"box", Chest()}});
    EXPECT_TRUE(ShowsMarkerAt(sea.After(1), at(10))) << "it starts out open";

    // Every touch here aims at where the chest is at that moment, so one that has no effect was
    // refused for its timing and did not miss.
    Touch(sea, at(10));
    EXPECT_TRUE(ShowsMarkerAt(sea.After(50), at(5)));
    Touch(sea, at(5));
    // The touch halfway up changed nothing: 50 + 47 frames make 9.7 units. The next one is refused
    // as well, but the one after 99 frames starts the chest over, and a frame later it is at 0.1.
    EXPECT_TRUE(ShowsMarkerAt(sea.After(47), at(9.7f)));
    Touch(sea, at(9.7f));
    EXPECT_TRUE(ShowsMarkerAt(sea.After(2), at(9.9f)));
    Touch(sea, at(9.9f));
    EXPECT_TRUE(ShowsMarkerAt(sea.After(1), at(0.1f)));
}

TEST_F(SeaScene, TheChestAnswersNothingButATouchWithinItsRadius) {
    constexpr int kTouchMove = 17;
    // The box has sides of 6 and a diagonal of 10.39, which gives a reach of 4.16 units.
    constexpr float kReach = 0.4f * 2 * 1.732f * kChestRadius;  // of its box's diagonal
    const skevec2 open = Project({0, 10, 0});
    Aquarium sea = Start({{"box", Chest()}});

    // Before the first update, the camera looks through the origin, where the chest's box then lies.
    Touch(sea, {kWidth / 2, kHeight / 2});
    Touch(sea, open);
    // Had either touch counted, the chest would have started over and be near the ground now.
    EXPECT_TRUE(ShowsMarkerAt(sea.After(1), open));

    Touch(sea, open, kTouchMove);
    // The camera looks almost along -x, so a shift along z moves the touch sideways on the screen.
    // At 1.1 times the reach it misses, and at 0.9 times, below, it hits.
    Touch(sea, Project({0, 10, 1.1f * kReach}));
    // FLT_MAX still fits into a float but overflows once it is squared. -DBL_MAX does not fit at
    // all.
    for (const double junk : {double{NAN}, double{INFINITY}, double{FLT_MAX}, -DBL_MAX}) {
        sea.Post(kSeaTouch, junk, open.y);
        sea.Post(kSeaTouch, open.x, junk);
    }
    EXPECT_TRUE(ShowsMarkerAt(sea.After(1), open));

    Touch(sea, Project({0, 10, 0.9f * kReach}));
    EXPECT_TRUE(ShowsMarkerAt(sea.After(1), Project({0, 0.1f, 0})));
}

TEST_F(SeaScene, ATouchStartlesTheFishNearItAndNoOthers) {
    // Runs a fresh scene for each picture, with the touches made after the first frame. All
    // pictures are 21 frames old, so only the touches can make them differ.
    const auto pictureAfter = [&](const char* species, auto act) {
        Aquarium sea = Start({{species, Marker(10)}});
        const std::vector<skevec2> fish = WhitePixels(sea.After(1));
        EXPECT_FALSE(fish.empty());
        if (!fish.empty()) act(sea, fish);
        return sea.After(20);
    };
    for (const char* species : {"fish0", "fish1"}) {
        const auto calm = pictureAfter(species, [](auto&, auto&) {});
        const auto missed = pictureAfter(species, [](auto& sea, auto&) { Touch(sea, {kWidth / 2, 2}); });
        const auto one = pictureAfter(species, [](auto& sea, auto& fish) { Touch(sea, fish.front()); });
        const auto two = pictureAfter(species, [](auto& sea, auto& fish) {
            Touch(sea, fish.front());
            // The last white pixel is the lowest. If the first touch had already startled the fish
            // there, this one would change nothing and the two pictures would be equal.
            Touch(sea, fish.back());
        });
        EXPECT_TRUE(missed == calm) << species;
        EXPECT_TRUE(one != calm) << species;
        EXPECT_TRUE(two != one) << species;
    }
}

TEST_F(SeaScene, ShowsPlainWaterAndBearsTouchesWithoutMeshesOrWithoutAPack) {
    const auto expectPlainWater = [](Aquarium sea) {
        for (int frame = 0; frame < 2; ++frame) {
            // The first touch comes before any update, the second after one.
            Touch(sea, {kWidth / 2, kHeight / 2});
            EXPECT_TRUE(sea.After(1) == std::vector(kWidth * kHeight, kWater));
        }
    };
    // Has to come first, while the folder is still empty: Start() writes a pack into it.
    expectPlainWater({m_folder.Path(), kWidth, kHeight});
    expectPlainWater(Start({}));
}

// --- What moves by itself

TEST_F(SeaScene, TheSharkAndTheRayCrossFromTheirStarts) {
    const struct {
        const char* mesh;
        skevec3 start, velocity;
        int period;
    } cases[] = {{"shark", {-32, 12, -28}, {0, 0, 0.05f}, 1920}, {"yao", {-75, 35, 36}, {0.16f, 0, -0.1f}, 600}};
    for (const auto& c : cases) {
        Aquarium sea = Start({{c.mesh, Marker(0.8f)}});
        // The first update only puts the animal at its start, so 101 updates make 100 steps.
        EXPECT_TRUE(ShowsMarkerAt(sea.After(101), Project(c.start + c.velocity * 100))) << c.mesh;
        // A round takes one update more than the period. For the shark, 101 + 2121 updates less a
        // round of 1921 leave 301, which is 300 steps into the second crossing.
        EXPECT_TRUE(ShowsMarkerAt(sea.After(c.period + 201), Project(c.start + c.velocity * 300))) << c.mesh;
    }
}

TEST_F(SeaScene, TheSkyScrollsBackwardsAndTheCausticsForwards) {
    const struct {
        const char* mesh;
        // A scroll of 0.125 shows as 32 of 255 and one of 0.25 as 64. The sky's is in red, the
        // caustics' in green.
        Rgb gauge;  // after 1250 frames; the others' first vector is their fog
    } cases[] = {{"sky", {32, 0, 0}}, {"floor", {38, 64, 0}}, {"boat", {38, 64, 0}}, {"box", {38, 64, 0}}};
    for (const auto& c : cases) {
        Aquarium sea = Start({{c.mesh, Marker(200, {0, 0, 0}, kGaugeEffect)}});
        // Any pixel would do. The gauge effect takes the positions as screen coordinates, where a
        // radius of 200 covers the range from -1 to 1 many times over, and it gives them all one
        // colour.
        EXPECT_EQ(sea.After(1250).front(), c.gauge) << c.mesh;
    }
}

}  // namespace
