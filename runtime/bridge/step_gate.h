#pragma once

#include <memory>

#include "runtime/bridge/scene_message.h"

/// What a host thread wants of a scene.
enum eSceneStep { kStepUpdate, kStepRender, kStepSwap, kStepPost, kStepReadFloats, kStepReadInts, kStepClean };

/// Keeps the host's threads apart within one scene, and holds the messages between them. libtarn_hdr admits one step
/// at a time; libtarn_sea never makes a message wait, and sets aside those that come during an update or a render.
class StepGate {
public:
    /// The gate of this library.
    static std::unique_ptr<StepGate> Create();

    virtual ~StepGate() = default;

    /// Waits until `step` may run.
    virtual void Enter(eSceneStep step) = 0;
    virtual void Leave(eSceneStep step) = 0;

    /// Queues a message. Call it within a step.
    virtual void Push(s_scene_msg message) = 0;
    /// The messages for the update that is running.
    virtual MessageQueue& Messages() = 0;
    /// Tells that the update that is running has read its messages, which are dropped.
    virtual void RetireMessages() = 0;
};

/// Stays within a step for as long as it lives.
class StepScope {
public:
    StepScope(StepGate& gate, eSceneStep step) : m_gate(gate), m_step(step) { m_gate.Enter(m_step); }
    ~StepScope() { m_gate.Leave(m_step); }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    StepGate& m_gate;
    eSceneStep m_step;
};
