#include "tests/runtime/bridge/probe_scene.h"

#include <algorithm>
#include <cstring>

#include "runtime/bridge/scene_registry.h"
#include "runtime/env/entry_param.h"

namespace {

CSceneBase* CreateProbe(ska_entry_param& parameters) {
    parameters.SetColorBit(24);
    return new ProbeScene;
}

[[maybe_unused]] const int kSlots[] = {
    GlobalRegisterSceneByName("probe", "sgreeting$hello", CreateProbe),
    GlobalRegisterSceneByName("stillborn", nullptr, [](ska_entry_param&) -> CSceneBase* { return nullptr; }),
};

int32_t BitsOf(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

int ProbeScene::GetArray(int a, int b, int* count, void** data) {
    if (onArray) onArray();
    if (a == kAskNothing) return CSceneBase::GetArray(a, b, count, data);

    const std::vector<int32_t> answer = Answer(a, b);
    KaBuffer<int32_t> copy = AllocateBuffer<int32_t>(answer.size());
    std::copy(answer.begin(), answer.end(), copy.get());
    *count = static_cast<int>(answer.size());
    *data = copy.release();
    return 0;
}

std::vector<int32_t> ProbeScene::Answer(int request, int argument) const {
    if (request == kAskSize) return {Width(), Height()};
    if (request == kAskBytes) return {seen.at(argument).bytes.begin(), seen.at(argument).bytes.end()};

    std::vector<int32_t> words;
    if (request == kAskHalves) {
        for (int i = 0; i < argument; ++i) words.push_back(BitsOf(i + 0.5f));
    } else {
        const Seen& message = seen.at(argument);
        words.assign(1 + 2 * std::size(message.d), message.type);
        std::memcpy(&words[1], message.d, sizeof message.d);
    }
    return words;
}

int ProbeScene::Init() {
    glGenTextures(1, &texture);
    return -1;  // Nobody is to look at this.
}

int ProbeScene::Exit() {
    if (onExit) onExit();
    glDeleteTextures(1, &texture);
    return 0;
}

int ProbeScene::Update() {
    if (onUpdate) onUpdate();
    seen.clear();
    for (s_scene_msg& message : Messages()) {
        seen.push_back({message.type, {message.d0, message.d1, message.d2, message.d3}, {}});
        if (!takesBuffers) continue;
        const size_t size = message.buffer.Size();
        const KaBuffer<uint8_t> bytes = message.buffer.Take();
        seen.back().bytes.assign(bytes.get(), bytes.get() + size);
    }
    return static_cast<int>(seen.size());
}

int ProbeScene::Render() {
    if (onRender) onRender();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return kRenderResult;
}

std::vector<int> ProbeScene::SeenTypes() const {
    std::vector<int> types;
    for (const Seen& message : seen) types.push_back(message.type);
    return types;
}
