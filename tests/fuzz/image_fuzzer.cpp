// Loads the input as a texture, whether ZAZ or JPEG, and covers the screen with it.

#include "engine/scene/simple_mesh_node.h"
#include "tests/fuzz/samples.h"
#include "tests/fuzz/stage.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage(EngineEffects());
    stage.SetFile("input.zaz", Bytes(data, data + size));
    const int id = stage.Resources().LoadTexture("input.zaz", kTextureTrilinear);
    if (id <= 0) return 0;

    CKaNodeSimpleMesh* quad = stage.Resources().GetPublicNodeMesh(kPublicTextureQuad);
    quad->textureIDs = {id};
    stage.Pass().DrawNSMAlone(quad);
    stage.Resources().RemoveTexture(nullptr, id);
    return 0;
}
