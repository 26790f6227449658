#pragma once

#include <vector>

#include "content/writers/pack_writer.h"
#include "engine/render/render_pass.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "runtime/env/environment.h"

/// What libFuzzer calls with each input. Every program here defines it once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

/// A running engine on a few pixels, with the sample textures and an empty scene: the place where a fuzzer uses what
/// has loaded. It aborts unless every counted object dies with it.
class Stage {
public:
    /// `effects` are CCF texts.
    explicit Stage(const std::vector<Bytes>& effects = {});
    ~Stage();

    CKaEnvi& Envi() { return m_envi; }
    CKaResMng& Resources() { return *m_envi.GetResManager(); }
    CKaScene& Scene() { return *m_scene; }
    CKaNodeBase& Root() { return *m_scene->GetRootNode(); }
    CKaRenderPass& Pass() { return *m_pass; }

    /// Puts a file into the pack that the environment reads, in place of any earlier one.
    void SetFile(const char* path, const Bytes& content);
    /// Updates, and draws the screen.
    void DrawFrame();
    /// Takes a layered node out of the scene and releases it.
    void DropLayered(CKaNodeBase* node);

private:
    const unsigned m_objectsBefore;
    PackWriter m_files;
    Bytes m_pack;
    CKaEnvi m_envi;
    CKaScene* m_scene = nullptr;  // both are owned by the environment
    CKaRenderPass* m_pass = nullptr;
};
