/*
 * Maps the integer handles given to Java to scene pointers, in one table behind a mutex. A lease
 * counts itself on its entry for as long as it lives. Closing first hides the entry from new
 * leases, then waits for the count to reach zero, and only then passes the scene to `DoClean`,
 * with the mutex released. A thread must not close a handle on which it holds a lease itself: it
 * would wait forever.
 */
#include "runtime/bridge/scene_handle.h"

#include <condition_variable>
#include <map>
#include <mutex>

#include "runtime/bridge/framework.h"

namespace {

class HandleTable {
public:
    int32_t Open(CSceneBase* scene) {
        std::lock_guard lock(m_mutex);
        // Counting on, rather than filling gaps, keeps a closed handle from naming a later scene.
        do {
            // Counts from 1 to INT32_MAX and then starts at 1 again, so 0 stays free to mean no
            // scene.
            m_lastHandle = m_lastHandle % INT32_MAX + 1;
        } while (!m_entries.try_emplace(m_lastHandle, Entry{scene}).second);
        return m_lastHandle;
    }

    /// Returns the scene once nobody else is using it.
    CSceneBase* Close(int32_t handle) {
        std::unique_lock lock(m_mutex);
        Entry* entry = FindOpen(handle);
        if (!entry) return nullptr;
        entry->closed = true;
        // The wait releases the mutex so that `EndLease` can get in. `entry` stays valid
        // meanwhile: map nodes do not move, and a second `Close` no longer finds it.
        m_leaseEnded.wait(lock, [entry] { return entry->leases == 0; });

        CSceneBase* scene = entry->scene;
        m_entries.erase(handle);
        return scene;
    }

    CSceneBase* BeginLease(int32_t handle) {
        std::lock_guard lock(m_mutex);
        Entry* entry = FindOpen(handle);
        if (!entry) return nullptr;
        ++entry->leases;
        return entry->scene;
    }

    void EndLease(int32_t handle) {
        std::lock_guard lock(m_mutex);
        // Not `FindOpen`, which hides an entry that was closed during the lease.
        Entry& entry = m_entries.find(handle)->second;
        if (--entry.leases == 0 && entry.closed) m_leaseEnded.notify_all();
    }

private:
    struct Entry {
        CSceneBase* scene;
        int leases = 0;
        bool closed = false;
    };

    Entry* FindOpen(int32_t handle) {
        const auto found = m_entries.find(handle);
        return found == m_entries.end() || found->second.closed ? nullptr : &found->second;
    }

    std::mutex m_mutex;
    std::condition_variable m_leaseEnded;
    std::map<int32_t, Entry> m_entries;
    int32_t m_lastHandle = 0;
};

HandleTable& Handles() {
    // Never destroyed: the host's threads may still be calling while the process exits.
    static HandleTable* const table = new HandleTable;
    return *table;
}

}  // namespace

int32_t OpenSceneHandle(CSceneBase* scene) { return scene ? Handles().Open(scene) : 0; }

int CloseSceneHandle(int32_t handle) { return DoClean(Handles().Close(handle)); }

SceneLease::SceneLease(int32_t handle) : m_handle(handle), m_scene(Handles().BeginLease(handle)) {}

SceneLease::~SceneLease() {
    if (m_scene) Handles().EndLease(m_handle);
}
