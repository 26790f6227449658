#pragma once

#include <vector>

#include "runtime/base/ref_counter.h"

class CKaEnvi;
class CKaRenderPass;
class CKaScene;

/// Makes an environment's scenes and render passes, and owns them until it dies.
class CKaSceneMng final : public CRefCounter {
public:
    explicit CKaSceneMng(CKaEnvi* envi);

    /// A scene with the default parameters, which clear colour and depth to black. Null when memory runs out.
    CKaScene* CreateScene();
    /// Nothing finds a pass by its name, so a second one of the same name simply lives beside the first.
    CKaRenderPass* CreateRenderPass(const char* name);

private:
    ~CKaSceneMng() override;

    CKaEnvi* m_envi;
    std::vector<Ref<CKaScene>> m_scenes;
    std::vector<Ref<CKaRenderPass>> m_passes;
};
