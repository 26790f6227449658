// libtarn_sea: a message never waits for a frame. One that comes during an update or a render goes to the pending
// queue, which becomes the main queue at the end of the next update to finish.

#include <mutex>
#include <utility>

#include "runtime/bridge/step_gate.h"

namespace {

bool IsFrameStep(eSceneStep step) { return step == kStepUpdate || step == kStepRender; }

bool RunsSceneCode(eSceneStep step) { return IsFrameStep(step) || step == kStepReadFloats || step == kStepReadInts; }

class PendingQueueGate final : public StepGate {
public:
    void Enter(eSceneStep step) override {
        if (RunsSceneCode(step)) m_sceneLock.lock();
        if (IsFrameStep(step)) BeginFrameStep();
    }

    void Leave(eSceneStep step) override {
        if (IsFrameStep(step)) EndFrameStep();
        if (RunsSceneCode(step)) m_sceneLock.unlock();
    }

    void Push(s_scene_msg message) override {
        std::lock_guard lock(m_queueLock);
        (m_frameStepRunning ? m_pending : m_main).Push(std::move(message));
    }

    MessageQueue& Messages() override { return m_main; }

    void RetireMessages() override {
        m_main.Clear();
        m_mainRetired = true;
    }

private:
    void BeginFrameStep() {
        std::lock_guard lock(m_queueLock);
        m_frameStepRunning = true;
    }

    void EndFrameStep() {
        std::lock_guard lock(m_queueLock);
        m_frameStepRunning = false;
        if (std::exchange(m_mainRetired, false) && m_pending.size() > 0) std::swap(m_main, m_pending);
    }

    // An array request waits here for the frame step that is running, and keeps the next from starting under it.
    std::mutex m_sceneLock;
    std::mutex m_queueLock;
    bool m_frameStepRunning = false;  // While it is set, the main queue is that step's alone.
    bool m_mainRetired = false;
    MessageQueue m_main;
    MessageQueue m_pending;
};

}  // namespace

std::unique_ptr<StepGate> StepGate::Create() { return std::make_unique<PendingQueueGate>(); }
