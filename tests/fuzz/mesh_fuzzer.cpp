// Loads the input as a mesh, then binds, animates, skins and draws it.

#include <cassert>

#include "engine/scene/mesh_node.h"
#include "tests/fuzz/stage.h"

namespace {

/// The only effect here. The plain one leaves most streams unread, and a material that named one meant for another kind
/// of draw would earn a GL error, however harmless.
constexpr char kEveryStream[] = R"(shader = { 0 = {
    attrib = { a0 = pos, a1 = nml, a2 = clr, a3 = uv0, a4 = uv1 }
    uniform = { m = { type = m4, src = obj_wvp } }
    vs = [[ attribute vec4 a0, a1, a2, a3, a4; uniform mat4 m; varying vec4 color;
            void main() { color = a1 + a2 + a3 + a4; gl_Position = m * a0; } ]]
    fs = [[ varying mediump vec4 color; void main() { gl_FragColor = color; } ]]
} })";

void LookUpNames(const CKaMesh& mesh) {
    mesh.FindNode("posed");
    mesh.FindSequence("loop");
    mesh.FindCamera("eye");
    mesh.FindMaterial("textured");
}

void StartSequences(CKaNodeMesh& node, int first, float fraction, float speed) {
    for (int slot = 0; slot < kTimelineCount; ++slot) {
        node.SetAnimateID(slot, (first + slot) % 2, 0);
        node.SetAnimateTime(slot, fraction);
        node.SetAnimateSpeed(slot, speed);
        node.GetAnimateTime(slot);
    }
}

void Play(Stage& stage, CKaNodeMesh& node) {
    constexpr int kStepsUnseen = 3;
    StartSequences(node, 0, 0, 1);
    stage.DrawFrame();

    // Fades over to the other sequences, and runs backward past their start.
    StartSequences(node, 1, 1, -0.9f);
    for (int step = 0; step < kStepsUnseen; ++step) stage.Scene().Update(0, &stage.Pass(), 0);

    // All of a node that is fading is translucent, and so drawn in the order of its tree.
    node.SetDiffuse({1, 1, 1, 0.5f});
    stage.DrawFrame();
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage({ToBytes(kEveryStream)});
    stage.SetFile("input.mf", Bytes(data, data + size));
    const int id = stage.Resources().LoadMesh("input.mf", nullptr);
    if (id < 0) return 0;

    CKaNodeMesh* node = stage.Root().CreateSon_Mesh();
    node->BindMesh(nullptr, id);
    node->CreateSon(nullptr, 2);  // hangs from an inner node, if there is that one
    LookUpNames(*node->GetMesh());
    Play(stage, *node);

    stage.Root().RemoveSonNode(node);
    stage.Resources().RemoveMesh(nullptr, id);
    assert(glGetError() == GL_NO_ERROR);
    return 0;
}
