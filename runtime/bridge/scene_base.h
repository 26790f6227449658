#pragma once

#include <array>
#include <chrono>
#include <memory>

#include "runtime/bridge/scene_message.h"
#include "runtime/bridge/step_gate.h"
#include "runtime/env/environment.h"

/// A wallpaper. The steps of framework.h call `Init`, `Update`, `Render` and `Exit`, one at a time and with the
/// scene's GL context current.
class CSceneBase {
public:
    CSceneBase() = default;
    virtual ~CSceneBase() = default;

    /// Answers the host's request (a, b) with `*count` floats or ints from `ka_malloc`, which the caller frees. It may
    /// run on any thread, between the other steps. This version has nothing to offer. Returns 0.
    virtual int GetArray(int a, int b, int* count, void** data);
    /// Builds the scene. The result is not examined.
    virtual int Init() = 0;
    /// Gives back every engine object that the scene holds: the environment goes next.
    virtual int Exit() = 0;
    /// Reads `Messages()` and advances by a frame. The host receives the result, as it does that of `Render`.
    virtual int Update() = 0;
    virtual int Render() = 0;

    /// Queues a message for a caller that is already within a step, but not one walking `Messages()`. Returns 0.
    int PushMsg(int type, double d0, double d1, double d2, double d3);

    /// Stores width / height unless `aspect` is null. Returns 1 when it differs from the last call's, else 0.
    int IsAspectChanged(float* aspect);
    /// Counts a frame for `GetFPS`.
    void _countFPS();
    /// The mean of the last four whole seconds, to a tenth. With `log`, a figure that has changed is logged.
    double GetFPS(bool log);

    CKaEnvi& Envi() { return m_envi; }

    // For the framework.

    /// Brings the environment up. Returns 0, or -1 after exiting it again.
    int PreCreate(ska_entry_param& parameters);
    /// Takes the surface size from the OS layer.
    void ReadResolution();
    /// Measures the frame time from now on.
    void StartClock() { m_lastUpdate = Clock::now(); }
    /// Ends one frame time and starts the next.
    void TickClock();
    StepGate& Gate() { return *m_gate; }

protected:
    /// What this update has to handle, oldest first. The framework empties it afterwards, freeing the buffers that
    /// were not taken.
    MessageQueue& Messages() { return m_gate->Messages(); }
    /// The surface size in pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Seconds between the last two updates.
    float FrameTime() const { return m_frameTime; }

private:
    using Clock = std::chrono::steady_clock;

    CKaEnvi m_envi;
    std::unique_ptr<StepGate> m_gate = StepGate::Create();
    int m_width = 32;
    int m_height = 32;
    float m_aspect = 0.01f;  // No surface's, so that the first look reports a change.
    Clock::time_point m_lastUpdate;
    float m_frameTime = 0;
    int m_fpsSecond = 0;
    int m_fpsCount = 0;
    std::array<int, 4> m_fpsRing{};  // Newest first.
};
