#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <vector>

#include "runtime/bridge/scene_base.h"

/// A scene that reports what the framework does to it. It is the first in the registry, as "probe"; "stillborn" is a
/// factory that makes nothing.
class ProbeScene final : public CSceneBase {
public:
    static constexpr int kRenderResult = 7;
    /// The `a` of an array request. NativesTest.java has the same numbers.
    enum eRequest {
        kAskNothing,
        kAskHalves,   ///< `b` floats: 0.5, 1.5 and so on.
        kAskSize,     ///< Width and height.
        kAskMessage,  ///< Of message `b` in `seen`: its type, then the low and high half of each double.
        kAskBytes,    ///< Its buffer, with one int for each byte.
    };

    struct Seen {
        int type;
        double d[4];
        std::vector<uint8_t> bytes;
    };

    int GetArray(int a, int b, int* count, void** data) override;
    /// Makes a texture of its own, which `Exit` deletes.
    int Init() override;
    int Exit() override;
    /// Returns the number of messages.
    int Update() override;
    /// Clears to green.
    int Render() override;

    using CSceneBase::Height;
    using CSceneBase::Width;

    /// The types of the messages in `seen`.
    std::vector<int> SeenTypes() const;

    std::vector<Seen> seen;  ///< The messages of the last update.
    bool takesBuffers = true;
    GLuint texture = 0;
    /// Called in the middle of that operation.
    std::function<void()> onUpdate, onRender, onArray, onExit;

private:
    std::vector<int32_t> Answer(int request, int argument) const;
};
