/*
 * Describes two fish as plain data plus two functions each, one for the markings and one for the
 * fin edges. The markings are built from signed distances to bands, negative inside, and painted
 * in layers where later colours cover earlier ones. The curves and outlines share the coordinates
 * of the side view, so that body, fins and markings line up. Fin outlines start inside the body,
 * which hides their roots.
 */
#include "content/sea/fish_species.h"

namespace sea {
namespace {

Vec3 ClownfishMarkings(Vec2 p) {
    // At y = -0.02 the band's centre is x = 0.795 and it spans 0.761 to 0.829. Above and below
    // that height it bends towards the tail.
    const float head = std::abs(p.x - 0.775f + 1.3f * Square(p.y + 0.02f) - 0.02f) - 0.034f;
    // The bell is added to both the centre and the half width, so the rear edge stays straight at
    // x = 0.466 while the front edge bulges forward by twice the bell.
    const float middle = std::abs(p.x - 0.50f - 0.022f * Bell(p.y, 0.07f)) - 0.034f - 0.022f * Bell(p.y, 0.07f);
    // Beyond |y| = 0.085 the half width of 0.02 shrinks twice as fast as y grows, so the white has
    // closed up by 0.095 and doesn't run out into the fins.
    const float tail = std::abs(p.x - 0.235f - 2 * Square(p.y)) - 0.02f + 2 * Saturate(std::abs(p.y) - 0.085f);
    const float band = std::min({head, middle, tail});
    const Vec3 orange = Mix(Hex(0xff961e), Hex(0xff5a0a), Smoothstep(-0.15f, 0.12f, p.y));
    // Ink reaches 0.011 further than the band, and the pearl on top leaves that much as a dark
    // rim.
    return Mix(Mix(orange, kInk, Inside(band - 0.011f, kCrisp)), kPearl, Inside(band, kCrisp));
}

Vec3 BannerfishMarkings(Vec2 p) {
    // Lines of constant `bowed` curve towards the tail away from the midline: at y = 0.3 they lie
    // 0.081 further back.
    const float bowed = p.x + 0.9f * Square(p.y);
    Vec3 color = Mix(Hex(0xffe61e), Hex(0xffaa0a), Smoothstep(0.55f, 0.25f, p.x));

    // Stripes repeat every 1/13, about 0.077. Dividing by 13 again turns the phase back into a
    // distance in the view, so 0.011 is a true half width. The lighter core below has a half width
    // of 0.004.
    const float stripe = std::abs(Fract((bowed + 0.12f * p.y) * 13) - 0.5f) / 13 - 0.011f;
    const float flank =
        Smoothstep(0.3f, 0.33f, bowed) * Smoothstep(0.70f, 0.69f, bowed) * Smoothstep(0.3f, 0.22f, std::abs(p.y));
    color = Mix(color, Hex(0x1428a0), flank * Inside(stripe, kCrisp));
    color = Mix(color, Hex(0x8cf0ff), flank * Inside(stripe + 0.007f, kCrisp));

    color = Mix(color, kPearl, std::max(Smoothstep(0.72f, 0.745f, bowed), Smoothstep(0.3f, 0.38f, p.y)));
    // Centred on the eye's x of 0.815, so the two have to be moved together.
    color = Mix(color, kInk, Inside(std::abs(bowed - 0.815f) - 0.028f, kCrisp));
    // The limit on y keeps this bar on the root of the tail. Without it, the bar would also cross
    // the dorsal fin's streamer, which passes high above at the same x.
    color = Mix(color, kInk, Inside(std::abs(p.x - 0.215f) - 0.016f, kCrisp) * Inside(std::abs(p.y) - 0.09f, kCrisp));
    return Mix(color, Hex(0xffaa1e), Smoothstep(0.89f, 0.94f, p.x));
}

}  // namespace

Species Clownfish() {
    Species fish;
    fish.name = "fish0";
    fish.length = 48;
    // clang-format off
    fish.back = {{kTailRoot, 0.05f}, {0.26f, 0.06f}, {0.4f, 0.135f}, {0.6f, 0.19f}, {0.78f, 0.175f}, {0.9f, 0.115f},
                 {0.96f, 0.05f}, {kNose, 0}};
    // Flesh samples the three curves from kTailRoot to kNose, so they span that range. A half
    // width of 0 at both ends closes the body.
    fish.belly = {{kTailRoot, -0.05f}, {0.26f, -0.06f}, {0.4f, -0.125f}, {0.6f, -0.175f}, {0.78f, -0.16f},
                  {0.9f, -0.115f}, {0.96f, -0.065f}, {kNose, -0.03f}};
    fish.halfWidth = {{kTailRoot, 0}, {0.3f, 0.03f}, {0.55f, 0.08f}, {0.78f, 0.09f}, {0.93f, 0.055f}, {kNose, 0}};
    // The midline sheet in Fins covers x from 0 to 0.8 and y from -0.36 to 0.5, and anything of an
    // outline beyond that would be cut off.
    const Outline tail{{0.3f, 0.04f}, {0.2f, 0.065f}, {0.09f, 0.125f}, {0.025f, 0.07f}, {0.025f, -0.07f},
                       {0.09f, -0.125f}, {0.2f, -0.065f}, {0.3f, -0.04f}};
    const Outline dorsal{{0.78f, 0.14f}, {0.71f, 0.24f}, {0.61f, 0.265f}, {0.51f, 0.225f}, {0.42f, 0.255f},
                         {0.32f, 0.225f}, {0.285f, 0.14f}, {0.34f, 0.04f}};
    const Outline anal{{0.5f, -0.12f}, {0.42f, -0.215f}, {0.32f, -0.21f}, {0.29f, -0.13f}, {0.35f, -0.04f}};
    const Outline pelvic{{0.73f, -0.13f}, {0.68f, -0.24f}, {0.59f, -0.29f}, {0.565f, -0.23f}, {0.62f, -0.12f}};
    // clang-format on
    fish.fins = {{tail, {0.3f, 0}}, {dorsal, {0.68f, -0.2f}}, {anal, {0.5f, 0.02f}}, {pelvic, {0.72f, -0.1f}}};
    fish.eye = {0.885f, 0.04f};
    // Places both the pectoral fin's joint and the gill line, which lies 0.03 in front of it.
    fish.shoulder = {0.71f, -0.05f};
    fish.markings = ClownfishMarkings;
    // From the edge inwards: a pale line for 0.005, ink up to 0.022, then the markings.
    fish.trim = [](Vec3 markings, float fromEdge) {
        const Vec3 edge = Mix(kInk, Hex(0xc8e6f0), Inside(fromEdge - 0.005f, kCrisp));
        return Rgba{Mix(markings, edge, Inside(fromEdge - 0.022f, 2 * kCrisp)), 0.95f};
    };
    return fish;
}

Species Bannerfish() {
    Species fish;
    fish.name = "fish1";
    fish.length = 54;
    // clang-format off
    fish.back = {{kTailRoot, 0.035f}, {0.26f, 0.055f}, {0.34f, 0.16f}, {0.5f, 0.24f}, {0.66f, 0.225f}, {0.79f, 0.125f},
                 {0.88f, 0.02f}, {kNose, -0.025f}};
    fish.belly = {{kTailRoot, -0.035f}, {0.26f, -0.055f}, {0.34f, -0.15f}, {0.5f, -0.22f}, {0.66f, -0.21f},
                  {0.79f, -0.145f}, {0.88f, -0.085f}, {kNose, -0.055f}};
    fish.halfWidth = {{kTailRoot, 0}, {0.3f, 0.025f}, {0.55f, 0.06f}, {0.75f, 0.062f}, {0.9f, 0.025f}, {kNose, 0}};
    const Outline tail{{0.3f, 0.03f}, {0.19f, 0.045f}, {0.045f, 0.13f}, {0.045f, 0.13f}, {0.065f, 0}, {0.045f, -0.13f},
                       {0.045f, -0.13f}, {0.19f, -0.045f}, {0.3f, -0.03f}};
    // The outline runs back along the top to the streamer's tip at x = 0.03 and returns beneath
    // it, which leaves open water between the streamer and the lower part of the fin.
    const Outline dorsal{{0.75f, 0.15f}, {0.66f, 0.31f}, {0.52f, 0.43f}, {0.3f, 0.47f}, {0.03f, 0.39f}, {0.03f, 0.39f},
                         {0.28f, 0.435f}, {0.44f, 0.39f}, {0.44f, 0.32f}, {0.31f, 0.25f}, {0.24f, 0.13f},
                         {0.3f, 0.03f}};
    const Outline anal{{0.58f, -0.19f}, {0.44f, -0.29f}, {0.3f, -0.3f}, {0.245f, -0.17f}, {0.3f, -0.03f}};
    const Outline pelvic{{0.74f, -0.15f}, {0.68f, -0.27f}, {0.57f, -0.345f}, {0.57f, -0.345f}, {0.63f, -0.18f}};
    // clang-format on
    fish.fins = {{tail, {0.27f, 0}}, {dorsal, {0.75f, -0.2f}}, {anal, {0.58f, 0.02f}}, {pelvic, {0.74f, -0.1f}}};
    fish.eye = {0.815f, 0.025f};
    fish.shoulder = {0.72f, -0.06f};
    fish.markings = BannerfishMarkings;
    // The fin is thinnest at its edge, with an alpha of 0.72, and becomes opaque 0.07 further in.
    fish.trim = [](Vec3 markings, float fromEdge) {
        return Rgba{Mix(markings, Hex(0xd2f5ff), Inside(fromEdge - 0.008f, 2 * kCrisp)),
                    Mix(0.72f, 1.0f, Smoothstep(0, 0.07f, fromEdge))};
    };
    return fish;
}

}  // namespace sea
