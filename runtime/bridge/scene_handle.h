#pragma once

#include <cstdint>

class CSceneBase;

// Java names a scene by a handle: a non-zero number that says nothing about its address. Any thread may use any
// number; one that is unknown or closed names no scene.

/// Takes a started scene into keeping and returns its handle; 0 for null.
int32_t OpenSceneHandle(CSceneBase* scene);

/// Closes the handle, waits for its leases to end and returns the result of `DoClean`; 0 when it names no scene.
int CloseSceneHandle(int32_t handle);

/// Keeps the scene behind a handle alive for the length of one call.
class SceneLease {
public:
    explicit SceneLease(int32_t handle);
    ~SceneLease();
    SceneLease(const SceneLease&) = delete;
    SceneLease& operator=(const SceneLease&) = delete;

    /// Null when the handle names no scene.
    CSceneBase* Get() const { return m_scene; }
    explicit operator bool() const { return m_scene != nullptr; }

private:
    int32_t m_handle;
    CSceneBase* m_scene = nullptr;
};
