// libtarn_hdr: every step claims the scene's busy word, so they run one at a time.

#include <condition_variable>
#include <mutex>
#include <utility>

#include "runtime/bridge/step_gate.h"

namespace {

enum eBusy { kIdle = 0, kBusyUpdate = 1, kBusyRender = 2, kBusyTransfer = 4 };

eBusy BusyValueOf(eSceneStep step) {
    switch (step) {
        case kStepUpdate:
        case kStepReadFloats: return kBusyUpdate;
        case kStepRender:
        case kStepSwap: return kBusyRender;
        default: return kBusyTransfer;
    }
}

class BusyWordGate final : public StepGate {
public:
    // Claims are served in order. A host paced by its swap leaves the word free for only microseconds in a frame, so
    // a touch that merely retried now and then would hold up the UI thread for seconds.
    void Enter(eSceneStep step) override {
        std::unique_lock lock(m_mutex);
        const unsigned ticket = m_ticketsIssued++;
        m_released.wait(lock, [&] { return m_busy == kIdle && m_ticketsServed == ticket; });
        ++m_ticketsServed;
        m_busy = BusyValueOf(step);
    }

    void Leave(eSceneStep) override {
        std::lock_guard lock(m_mutex);
        m_busy = kIdle;
        m_released.notify_all();
    }

    void Push(s_scene_msg message) override { m_queue.Push(std::move(message)); }
    MessageQueue& Messages() override { return m_queue; }
    void RetireMessages() override { m_queue.Clear(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    eBusy m_busy = kIdle;
    unsigned m_ticketsIssued = 0;
    unsigned m_ticketsServed = 0;
    MessageQueue m_queue;  // Belongs to whoever holds the word.
};

}  // namespace

std::unique_ptr<StepGate> StepGate::Create() { return std::make_unique<BusyWordGate>(); }
