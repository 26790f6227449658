// Reads the input as CCF, and makes every kind of draw with the first effect that it describes.

#include "engine/effect/effect.h"
#include "engine/effect/effect_ids.h"
#include "engine/effect/effect_reader.h"
#include "engine/fx/emitter_node.h"
#include "engine/fx/text_node.h"
#include "engine/scene/mesh_node.h"
#include "runtime/config/config_pack.h"
#include "tests/fuzz/samples.h"
#include "tests/fuzz/stage.h"

namespace {

/// Has one of everything that an effect can draw, and a post-process.
class BusyStage : public Stage {
public:
    BusyStage() {
        AddMesh();
        AddEmitters();
        AddText();
        Root().CreateSon_Light();
        Pass().EnablePostProcess("Fade", true);
        Envi().SetDebugFlag(CKaEnvi::kDebugBoxes, CKaEnvi::kDebugBoxes);
    }

    // Registers the one effect under the id of each kind of draw, so that it takes the place of
    // the engine's own. The id is set before each call because AppendEffect2 is given nothing but
    // the effect. The noise quad is not part of the scene and needs a draw of its own.
    void DrawAllWith(const Ref<CKaEffect2>& effect) {
        for (const int id :
             {kEffectPlain, kEffectNoiseQuad, kEffectParticles, kEffectRibbons, kEffectText, kEffectFade}) {
            effect->SetID(id);
            Envi().GetRender()->AppendEffect2(effect);
        }
        DrawFrame();
        Pass().DrawNSMAlone(Resources().GetPublicNodeMesh(kPublicNoiseQuad));
    }

private:
    void AddMesh() {
        SetFile("sample.mf", SampleMeshes()[0]);
        CKaNodeMesh* node = Root().CreateSon_Mesh();
        node->BindMesh(nullptr, Resources().LoadMesh("sample.mf", nullptr));
        node->SetHint(~0u, ~0u, false);
        // Two entries make the indices 0 and 1 valid, which are those that the sample effects ask
        // for.
        node->customVectors.assign(2, CKEVec4(1.0f));
        node->customMatrices.assign(2, cIdenMtx);
        node->GetMaterial(0)->SetUniVector(1, CKEVec4(1.0f));
        node->GetMaterial(0)->SetUniMatrix(1, cIdenMtx);
    }

    // The stage's frames last 0.05 s, so a rate of 60 gives about 60 * 0.05 = 3 new particles in
    // each, and a life of 0.1 s spans two frames.
    template <class Pack>
    static Pack Emitting() {
        Pack pack;
        pack.name = "emitter";
        pack.emitRate = 60;
        pack.lifeTime = 0.1f;
        return pack;
    }

    // The packs are registered first, since the nodes find them by name. Both may be called
    // "emitter" because particles and ribbons are bound separately.
    void AddEmitters() {
        auto particles = Emitting<sPtcEmitInitPack>();
        auto ribbon = Emitting<sRibEmitInitPack>();
        Resources().AppendPtcEmitter(particles);
        Resources().AppendRibEmitter(ribbon);
        Root().CreateSon_PtcEmitter()->BindEmitter(particles.name.c_str());
        Root().CreateSon_RibEmitter()->BindEmitter(ribbon.name.c_str());
    }

    void AddText() {
        SetFile("sample.font", SampleFonts()[0]);
        Resources().LoadLetter("sample.font");
        auto* node = static_cast<CKaNodeLetter*>(Scene().CreateLayeredMesh(nullptr, kLetterNode));
        // The font goes by the name stored inside it, not by the name of its file.
        node->SetFont(kSampleFontName);
        node->SetString(kSampleText);
    }
};

// Visits the cell and everything below it, through numbered and named sons alike. The results are
// dropped, since only a crash or a sanitizer report matters. The list of texts is not empty at
// first, so the getter also meets a vector that already holds something.
void ReadEveryWay(const CCPCell& cell) {
    std::vector<double> numbers;
    std::vector<std::string> texts = {cell.GetString()};
    cell.GetFloatArray(numbers);
    cell.GetStringArray(texts);
    cell.GetIntKeyRange(nullptr, nullptr);
    for (const auto& [key, son] : cell.GetIntSons()) ReadEveryWay(*son);
    for (const auto& [name, son] : cell.GetNamedSons()) ReadEveryWay(*son);
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CConfigPack pack;
    pack.SetSourceType(kCfgFileCcf);
    if (size == 0 || pack.LoadFromMem(data, static_cast<int>(size)) < 0) return 0;
    ReadEveryWay(*pack.GetRoot());
    const CCPCell* effects = pack.GetRoot()->FindSon("shader");
    // The check for numbered sons matters, because the first of them is dereferenced below.
    if (!effects || effects->GetIntSons().empty()) return 0;

    // Made by the first input that gets this far and kept for later ones, so effects registered by
    // earlier inputs are still there.
    static BusyStage stage;
    CKaGLRender& renderer = *stage.Envi().GetRender();
    const int id = effects->GetIntSons().begin()->first;
    // Holding a reference keeps the former effect alive, so a new one cannot get the same address.
    // An equal pointer after reading therefore means that the input registered nothing under this
    // id.
    const auto former = Ref<CKaEffect2>::Share(renderer.CallEffect(id));
    ReadEffects(data, size, "input", renderer);
    const auto effect = Ref<CKaEffect2>::Share(renderer.CallEffect(id));
    if (effect.Get() == former.Get()) return 0;

    // Shader text goes to the driver unread. Handing it the input's would only test Mesa's compiler.
    effect->SetVS(kSampleVertexShader);
    effect->SetFS(kSampleFragmentShader);
    stage.DrawAllWith(effect);
    return 0;
}
