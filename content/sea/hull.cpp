/*
 * Builds the wooden ship out of separate boards, ribs, rails and fittings, all placed through
 * OnHull, which maps a position along, up and across the ship to space. Because everything follows
 * that one function, a change to its curves reshapes the whole ship consistently. BuildHull passes
 * a single seeded random generator through the parts, so their order, and the number of values
 * each one draws, decide how every later part looks. The breach is not cut out afterwards: strakes
 * and decks are made with their ends already short of it.
 */
#include "content/sea/hull.h"

#include "content/kit/noise.h"

namespace sea {
namespace {

constexpr int kStrakes = 11, kCastleStrakes = 4;
constexpr float kStrake = 1.0f / kStrakes;
// Heights above 1 belong to the stern castle. Its top is 1 + 4/11, about 1.364, which stays within
// the 1.4 that OnHull's curves cover.
constexpr float kCastleTop = 1 + kCastleStrakes * kStrake, kCastleEnd = 0.27f;
constexpr float kDeck = 1 - 1.3f * kStrake;
constexpr float kBreach = 0.56f;  // its middle, along the hull

constexpr Vec3 kFadedRed{1.0f, 0.36f, 0.27f};
constexpr Vec3 kFadedGilt{1.25f, 0.86f, 0.42f};
constexpr Vec3 kBleachedOak{1.15f, 0.78f, 0.48f};
constexpr Vec3 kDarkness{0.04f, 0.07f, 0.12f};

Vec3 Centered(Vec3 p) { return {p.x, p.y, 0}; }

/// A board on the planking, which stands out from it by `relief`.
void AddBoard(Model& hull, Vec2 along, Vec2 up, float side, float relief, Vec3 color) {
    constexpr float kSegmentsAlongHull = 14, kThickness = 0.18f;
    const auto face = [&](float u, float v) {
        // On the far side the ends are swapped, since mirroring z alone would turn the board's
        // face inwards.
        const float at = Mix(along.x, along.y, side > 0 ? u : 1 - u);
        // The lower edge laps over the board below.
        return OnHull(at, Mix(up.x, up.y, v), side) + Vec3{0, 0, side * (relief + 0.07f * (1 - v))};
    };
    // The far side is seen from within, and in shadow.
    const float segments = (along.y - along.x) * kSegmentsAlongHull * (side > 0 ? 1 : 0.6f);
    // A full-length board gets 14 segments on the near side and 9 on the far side. The relief is
    // added to the thickness so that a raised board still reaches back to the planking.
    hull.AddPlank(static_cast<int>(std::ceil(segments)), face, kThickness + relief, color);
}

/// Adds a board from stern to bow, but for what the breach has taken of it.
void AddStrake(Model& hull, Random& random, Vec2 up, float side, float relief, Vec3 color) {
    // The breach reaches further down on the near side, and strakes that start below this height
    // stay whole.
    const float lowest = side > 0 ? 0.3f : 0.55f;
    if (up.x < lowest) return AddBoard(hull, {0, 1}, up, side, relief, color);

    // The hole widens with height. For a near strake at 6/11 the gap is about 0.104, so the after
    // board ends somewhere between 0.43 and 0.49. The two ends draw their own factors, which makes
    // the edge jagged.
    const float gap = 0.04f + 0.13f * std::sqrt(up.x - lowest);
    AddBoard(hull, {0, kBreach - gap * random.Between(0.65f, 1.25f)}, up, side, relief, color);
    AddBoard(hull, {kBreach + gap * random.Between(0.65f, 1.25f), 1}, up, side, relief, color);
}

Vec3 StrakeColor(Random& random, int strake) {
    // Strakes 10 and 14, the topmost of the hull and of the castle.
    const bool isPainted = strake == kStrakes - 1 || strake == kStrakes + kCastleStrakes - 1;
    return (isPainted ? kFadedRed : kOak) * random.Between(0.78f, 1.1f);
}

void AddSide(Model& hull, Random& random, float side) {
    // The castle's boards are numbered on from the hull's, so strake 11 begins exactly at the
    // rail, but they stop at kCastleEnd instead of the bow.
    for (int strake = 1; strake < kStrakes + kCastleStrakes; ++strake) {
        const Vec2 up{strake * kStrake, (strake + 1) * kStrake};
        const Vec3 color = StrakeColor(random, strake);
        if (strake < kStrakes) {
            AddStrake(hull, random, up, side, 0, color);
        } else {
            AddBoard(hull, {0, kCastleEnd}, up, side, 0, color);
        }
    }
    AddStrake(hull, random, {0.99f, 1.025f}, side, 0.16f, kFadedGilt);
    if (side > 0) AddStrake(hull, random, {0.61f, 0.66f}, side, 0.2f, kTarredOak);
}

void AddRibs(Model& hull, Random& random, float side) {
    constexpr int kRibs = 6;
    constexpr float kSpacing = 0.047f, kWidth = 0.018f;
    for (int i = 0; i < kRibs; ++i) {
        // Centres the six ribs on the breach, from 0.4425 to 0.6775 along the hull.
        const float along = kBreach + (i - (kRibs - 1) / 2.0f) * kSpacing;
        // The broken rib draws no random number, so choosing another one, or none, also changes
        // what comes after it.
        const float top = side > 0 && i == 2 ? 0.62f : random.Between(0.92f, 1.22f);
        const auto face = [&](float u, float v) {
            const float splinter = 0.05f * v * u;
            // The reduced z sets the ribs just inside the planking. The sign of `side` in the
            // first argument keeps their faces outward on both sides.
            return OnHull(along - side * kWidth * (v - 0.5f), Mix(0.1f, top, u) + splinter, side) * Vec3{1, 1, 0.94f};
        };
        hull.AddPlank(5, face, 0.4f, side > 0 ? kBleachedOak * 1.3f : kOak);
    }
}

/// Boards from `along.x` to `along.y`; `ragged` is how unevenly each of the two ends has broken.
void AddDeck(Model& hull, Random& random, Vec2 along, Vec2 ragged, float up) {
    constexpr int kBoards = 7;
    for (int board = 0; board < kBoards; ++board) {
        // Both numbers are drawn even where `ragged` is 0, so an even end doesn't disturb the
        // sequence.
        const Vec2 ends{along.x + ragged.x * random.Next(), along.y - ragged.y * random.Next()};
        const auto face = [&](float u, float v) {
            // A `side` between -1 and 1 gives a point inside the ship. The boards go from 0.97 to
            // -0.97 across it, which follows the hull's width and stops just short of the
            // planking.
            return OnHull(Mix(ends.x, ends.y, u), up, 0.97f * (1 - 2 * (board + v) / kBoards));
        };
        hull.AddPlank(3, face, 0.15f, kBleachedOak * random.Between(0.7f, 0.95f));
    }
}

/// A wall across the ship, of strakes `first` and up, that faces the bow (1) or the stern (-1).
void AddBulkhead(Model& hull, Random& random, float along, int first, float facing) {
    for (int strake = first; strake < kStrakes + kCastleStrakes; ++strake) {
        // Reversing the direction of u with `facing` turns the wall's front the other way.
        const auto face = [&](float u, float v) { return OnHull(along, (strake + v) * kStrake, facing * (1 - 2 * u)); };
        hull.AddPlank(2, face, 0.15f, StrakeColor(random, strake));
    }
}

/// A dark opening in a frame. `wall` maps the unit square onto it, facing out.
void AddWindow(Model& hull, const Model::Sheet& wall, Vec3 frameColor, bool hasBars) {
    // The order of the cross product makes `out` follow the wall's winding, so a wall that faces
    // inwards would sink the panels into the hull.
    const Vec3 right = wall(1, 0) - wall(0, 0), up = wall(0, 1) - wall(0, 0), out = Normalize(Cross(right, up));
    const auto addPanel = [&](Vec2 low, Vec2 high, float relief, Vec3 color) {
        hull.AddSurface(1, 1, [&](float u, float v) {
            const Vec3 position = wall(Mix(low.x, high.x, u), Mix(low.y, high.y, v)) + out * relief;
            return Vertex{position, {0.1f * u, 0.08f + 0.1f * v}, color};
        });
    };
    // The panels lie in front of one another at 0.12, 0.19 and 0.26, so the frame shows as a
    // border round the dark pane and the bars cross it. `wall` is called a little outside the unit
    // square here and must allow that.
    addPanel({-0.16f, -0.14f}, {1.16f, 1.14f}, 0.12f, frameColor);
    addPanel({0, 0}, {1, 1}, 0.19f, kDarkness);
    if (!hasBars) return;
    addPanel({0.45f, 0}, {0.55f, 1}, 0.26f, frameColor);
    addPanel({0, 0.5f}, {1, 0.58f}, 0.26f, frameColor);
}

void AddWindows(Model& hull) {
    const auto cabin = [](float v) { return Mix(1.08f, 1.23f, v); };
    for (float along : {0.04f, 0.115f, 0.19f}) {
        AddWindow(
            hull, [&](float u, float v) { return OnHull(along + 0.04f * u, cabin(v), 1); }, kFadedGilt, true);
    }
    // With `along` at 0 these sit on the stern. Each is 0.36 wide with 0.18 between them, from
    // -0.72 to 0.72.
    for (float side : {-0.72f, -0.18f, 0.36f}) {
        AddWindow(
            hull, [&](float u, float v) { return OnHull(0, cabin(v), side + 0.36f * u); }, kFadedGilt, true);
    }
    // These positions keep clear of the breach, which at this height can reach from about 0.39 to
    // 0.73.
    for (float along : {0.1f, 0.25f, 0.76f}) {
        const auto port = [&](float u, float v) { return OnHull(along + 0.042f * u, Mix(0.73f, 0.85f, v), 1); };
        AddWindow(hull, port, kFadedRed, false);
        const Vec3 middle = port(0.5f, 0.5f);
        hull.AddRod(middle, middle + Vec3{0, 0.1f, 1.1f}, 0.27f, 0.21f, kIron * 1.6f);
    }
}

/// A rail on posts, whose feet follow `foot`.
void AddRail(Model& hull, int posts, const Model::Path& foot) {
    constexpr Vec3 kHeight{0, 0.9f, 0};
    hull.AddTube(
        3, 4, [&](float t) { return foot(t) + kHeight; }, [](float) { return 0.13f; }, kFadedGilt);
    for (int i = 0; i < posts; ++i) {
        // Needs at least two posts, as the last one has to land on the end of the path.
        const Vec3 base = foot(i / (posts - 1.0f));
        hull.AddTube(
            1, 4, [&](float t) { return base + kHeight * t; }, [](float) { return 0.09f; }, kOak);
    }
}

void AddEnds(Model& hull) {
    const auto stem = [](float u, float v) {
        // The plank is 0.44 thick and its face lies at z = 0.22, which centres it on the keel
        // line.
        return Centered(OnHull(1, 1.16f * u, 1)) + Vec3{0.6f - 0.8f * v, 0, 0.22f};
    };
    hull.AddPlank(8, stem, 0.44f, kTarredOak);

    const Vec3 heel = Centered(OnHull(0, 0.1f, 1)), head = Centered(OnHull(0, 0.8f, 1));
    hull.AddBeam(heel - Vec3{0.8f}, head - Vec3{0.5f}, {1.3f, 0, 0.4f}, 0.3f, kOak * 0.8f);

    const Vec3 taffrail = Centered(OnHull(0, kCastleTop, 1));
    hull.AddRod(taffrail, taffrail + Vec3{-0.5f, 1.3f, 0}, 0.09f, 0.09f, kIron, 4);
    // Starts 0.1 below the end of the rod, so that the lantern encloses it.
    hull.AddLathe({taffrail + Vec3{-0.5f, 1.2f, 0}}, 6,
                  {{0, 0}, {0.28f, 0.1f}, {0.42f, 0.8f}, {0.12f, 1.1f}, {0, 1.5f}}, kFadedGilt);
}

}  // namespace

Vec3 OnHull(float along, float up, float side) {
    static const Curve<float> kRail{{0, 7.6f}, {0.25f, 6.8f}, {0.5f, 6.5f}, {0.75f, 7.1f}, {1, 8.8f}};
    static const Curve<float> kBeam{{0, 2.6f}, {0.2f, 3.5f}, {0.5f, 3.9f}, {0.75f, 3.4f}, {0.9f, 2.0f}, {1, 0.1f}};
    static const Curve<float> kGirth{{0, 0.05f}, {0.15f, 0.52f}, {0.35f, 0.87f}, {0.6f, 1}, {1, 0.92f}, {1.4f, 0.8f}};
    static const Curve<float> kStem{{0, 5.6f}, {0.2f, 7.9f}, {0.5f, 9.6f}, {1, 10.8f}, {1.4f, 11.4f}};
    static const Curve<float> kStern{{0, -8.2f}, {0.5f, -9.2f}, {1, -10.2f}, {1.4f, -10.8f}};
    return {Mix(kStern(up), kStem(up), along), kRail(along) * up, side * kBeam(along) * kGirth(up)};
}

Model BuildHull() {
    Model hull;
    Random random(3);
    for (float side : {1.0f, -1.0f}) {
        AddSide(hull, random, side);
        AddRibs(hull, random, side);
        AddRail(hull, 7, [&](float t) { return OnHull(kCastleEnd * t, kCastleTop, side); });
        AddRail(hull, 6, [&](float t) { return OnHull(Mix(0.78f, 0.98f, t), 1, side); });
    }
    AddRail(hull, 6, [](float t) { return OnHull(0, kCastleTop, 2 * t - 1); });
    // The main deck is laid in two parts that stop at 0.52 and 0.62, and is ragged where they face
    // the breach.
    AddDeck(hull, random, {kCastleEnd, 0.52f}, {0, 0.08f}, kDeck);
    AddDeck(hull, random, {0.62f, 0.99f}, {0.08f, 0}, kDeck);
    // Reaches 0.015 past the castle's front wall, and lies slightly below the top of its planking.
    AddDeck(hull, random, {0, kCastleEnd + 0.015f}, {}, kCastleTop - 0.02f);
    AddBulkhead(hull, random, 0, 1, -1);
    // Begins at strake 9, whose lower edge at 0.818 is beneath the deck at 0.882, so no gap shows
    // along the foot of the wall.
    AddBulkhead(hull, random, kCastleEnd, kStrakes - 2, 1);
    AddWindows(hull);
    AddEnds(hull);
    return hull;
}

}  // namespace sea
