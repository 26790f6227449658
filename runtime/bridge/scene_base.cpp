/*
 * Gives a scene its environment, resolution, message entry, frame time and frame rate. PreCreate
 * comes first, since ReadResolution and _countFPS ask the environment that it initialises.
 * Messages go straight to the gate, which decides how they are queued.
 */
#include "runtime/bridge/scene_base.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

#include "runtime/base/log.h"
#include "runtime/env/os_layer.h"

int CSceneBase::GetArray(int, int, int* count, void** data) {
    *count = 0;
    *data = nullptr;
    return 0;
}

int CSceneBase::PushMsg(int type, double d0, double d1, double d2, double d3) {
    m_gate->Push({type, d0, d1, d2, d3});
    return 0;
}

int CSceneBase::IsAspectChanged(float* aspect) {
    const float now = static_cast<float>(m_width) / static_cast<float>(m_height);
    if (aspect) *aspect = now;
    // Each call makes the present ratio the new reference, so a change is reported once.
    return std::exchange(m_aspect, now) != now;
}

void CSceneBase::_countFPS() {
    int second = 0;
    m_envi.GetOSInterface()->GetTime(nullptr, nullptr, &second);
    ++m_fpsCount;
    if (second == m_fpsSecond) return;

    // The newest second sits at the front and the oldest drops out. The frame that first sees a
    // new second is counted into the one before.
    std::copy_backward(m_fpsRing.begin(), m_fpsRing.end() - 1, m_fpsRing.end());
    m_fpsRing.front() = std::exchange(m_fpsCount, 0);
    m_fpsSecond = second;
}

double CSceneBase::GetFPS(bool log) {
    static std::atomic<int> lastLogged{-1};
    const int tenths = std::accumulate(m_fpsRing.begin(), m_fpsRing.end(), 0) * 10 / static_cast<int>(m_fpsRing.size());
    if (log && lastLogged.exchange(tenths) != tenths) KaLog(kLogWarning, "FPS %d.%d;", tenths / 10, tenths % 10);
    return tenths / 10.0;
}

int CSceneBase::PreCreate(ska_entry_param& parameters) {
    if (m_envi.Init(&parameters) < 0) {
        // StartScene gives up after a failure without calling Exit on the environment, so that
        // happens here.
        m_envi.Exit();
        return -1;
    }
    ReadResolution();
    return 0;
}

void CSceneBase::ReadResolution() { m_envi.GetOSInterface()->GetResolution(m_width, m_height); }

void CSceneBase::TickClock() {
    const Clock::time_point now = Clock::now();
    m_frameTime = std::chrono::duration<float>(now - std::exchange(m_lastUpdate, now)).count();
}
