/*
 * Moves a swimmer by adding its velocity to its position, and bends the path by turning the
 * velocity about y. A countdown sends it back to its start with its first velocity, so errors from
 * the repeated turning do not build up. `Init` derives the path, then calls `Update` repeatedly to
 * bring the swimmer part of the way along.
 */
#include "scenes/sea/fish.h"

#include "engine/scene/mesh_node.h"

namespace {

constexpr int kArcFrames = 550;
constexpr float kStartleStep = 0.06f;
constexpr float kCalmBeat = 2;

constexpr CKEVec4 kNoFog{1, 1, 1, 0}, kLight{1, 1, 1, 0.9f};
constexpr float kCausticsTurn = 0.7f, kCausticsScale = 0.06f;
constexpr float kShade = 0.8f;

}  // namespace

void CFish::Init(const CKEVec3* origin, float baseSpeed, float turn, float yOffset, float preroll) {
    CKEMatrix rotation, scaling;
    KEMatrixRotationY(&rotation, kCausticsTurn);
    KEMatrixScaling(&scaling, kCausticsScale, kCausticsScale, kCausticsScale);
    node->customMatrices.assign(1, rotation * scaling);
    node->customVectors = {kNoFog, kLight};

    turnAngle = turn;
    speed = baseSpeed * speedFactor;
    period = kArcFrames;
    position = start = *origin + CKEVec3(0, yOffset, 0);
    startVelocity = velocity = KENormalized(velocity) * speed;
    node->SetRotateEuler({0, Heading(), 0});

    // A preroll of 0.5 makes 275 updates; the first only restarts, because the countdown is still
    // 0.
    for (int frames = static_cast<int>(static_cast<float>(period) * preroll); frames > 0; --frames) Update();
    KEMatrixRotationY(&turnMatrix, turnAngle);
}

void CFish::Update() {
    // A period of 550 gives 550 moves, as the countdown runs from 549 to 0, and then one update
    // that restarts.
    if (--countdown < 0) {
        Restart();
    } else {
        Move();
    }
    velocity = KETransformDirection(turnMatrix, velocity);

    // Adds a matrix for swimmers that skipped `Init`, and keeps the one that it set.
    node->customMatrices.resize(1, cIdenMtx);
    node->SetRotateEuler({pitch, Heading(), 0});
    node->SetTrans(position);
    if (flags & kFadesNearRestarts) node->SetDiffuse({kShade, kShade, kShade, Opacity()});
}

void CFish::Restart() {
    countdown = period;
    position = start;
    velocity = startVelocity;
    KEMatrixRotationY(&turnMatrix, turnAngle);
}

void CFish::Move() {
    if (startlePhase > kStartleStep) startlePhase -= kStartleStep;
    // The factor rises from 1 to 4 and falls back; after a startle the phase comes to rest near
    // 0.02, not 0.
    const float haste = 1 + 3 * std::sin(startlePhase);
    position += velocity * haste;
    node->SetAnimateSpeed(0, kCalmBeat * haste * speedFactor);
}

float CFish::Opacity() const {
    constexpr int kFadeFrames = 32;
    const int age = period - countdown;
    if (countdown < kFadeFrames) return static_cast<float>(countdown) / kFadeFrames;
    // Fading in is twice as quick, and so runs on past 1; effects clamp it.
    if (age < kFadeFrames) return static_cast<float>(2 * age) / kFadeFrames;
    return 1;
}
