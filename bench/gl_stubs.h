#pragma once

/// While one lives, the GL calls that a frame makes do nothing, which leaves the engine's own cost.
class StubbedGl {
public:
    StubbedGl();
    ~StubbedGl();
    StubbedGl(const StubbedGl&) = delete;
    StubbedGl& operator=(const StubbedGl&) = delete;
};
