#pragma once

// The scene that the engine and its peer both draw: many instances of one triangle in a grid, all in view of a camera
// at the origin that looks down -z, each turned about y in every frame.

#include <cmath>

#include "math/records.h"
#include "math/scalar.h"

inline constexpr skevec3 kTriangle[] = {{-1, -1, -1}, {1, -1, 1}, {0, 1, 0}};

/// Rows of 100, 0.1 apart, 20 ahead of the camera.
inline skevec3 PlaceOf(int index) { return {index % 100 * 0.1f - 5, index / 100 * 0.1f - 5, -20}; }

/// The step of a frame, in seconds and in radians of the turn.
inline constexpr float kStep = 0.05f;

inline skequat TurnAt(float angle) { return {0, std::sin(angle / 2), 0, std::cos(angle / 2)}; }

// The camera's view, as the engine's camera has it by default; the pbuffer is square.
inline constexpr float kFieldOfView = kPi / 3, kNear = 1, kFar = 1000, kAspect = 1;
inline constexpr skevec3 kCameraUp = {0, 1.0001f, 0.0001f};
