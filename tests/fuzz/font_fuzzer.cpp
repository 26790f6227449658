// Loads the input as a font template, then lays out a text in it and draws that.

#include <cassert>

#include "engine/fx/text_node.h"
#include "tests/fuzz/samples.h"
#include "tests/fuzz/stage.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage(EngineEffects());
    stage.SetFile("input.font", Bytes(data, data + size));

    // Not through the resource manager, which would keep a font for every name that comes along.
    const auto font = MakeRef<CKaLetterTmpl>(&stage.Envi());
    if (font->Load(stage.Envi().GetFileAgent(kAgentMemory), "input.font") < 0) return 0;

    // The end of the input doubles as text, which need not be UTF-8.
    constexpr size_t kLongestTail = 8;
    const std::string text = kSampleText + std::string(data + size - std::min(size, kLongestTail), data + size);
    auto* node = static_cast<CKaNodeLetter*>(stage.Scene().CreateLayeredMesh(nullptr, kLetterNode));
    node->SetString(text.c_str());
    font->Apply(node);
    stage.DrawFrame();

    stage.DropLayered(node);
    assert(glGetError() == GL_NO_ERROR);
    return 0;
}
