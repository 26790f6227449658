#pragma once

#include "content/sea/studio/drawing.h"

namespace sea {

// A fish is designed in its side view, which is also its texture: x runs from the tail (0) to the nose (1), and y from
// -0.5 to 0.5.
constexpr float kTailRoot = 0.19f, kNose = 0.98f;
constexpr float kCrisp = 0.003f;  // the softness of a painted edge

constexpr Vec3 kInk = Hex(0x14101e), kPearl = Hex(0xfffaf0);

struct Fin {
    Outline outline;
    Vec2 raysFrom;
};

struct Species {
    const char* name;
    float length;                               // before the scene's scale of 0.05
    Curve<float> back{}, belly{}, halfWidth{};  // over x
    std::vector<Fin> fins;
    Vec2 eye, shoulder;
    /// The markings, which run on from the body into the fins.
    Vec3 (*markings)(Vec2 p);
    /// A fin's colour at `fromEdge` inside its outline.
    Rgba (*trim)(Vec3 markings, float fromEdge);
};

Species Clownfish();
Species Bannerfish();

}  // namespace sea
