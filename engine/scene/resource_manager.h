#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/resource_table.h"
#include "runtime/files/file_agent.h"

class CDynaMaterial;
class CKaColorBuffer;
class CKaDepthBuffer;
class CKaEnvi;
class CKaLetterTmpl;
class CKaMesh;
class CKaNodeSimpleMesh;
class CKaPtcParam;
class CKaRibParam;
struct sPtcEmitInitPack;
struct sRibEmitInitPack;

/// The full-screen quads that every environment has.
enum ePublicMeshID : int { kPublicNoiseQuad = 0, kPublicTextureQuad = 1 };

/// Everything that an environment has loaded or made, by id or by name.
/// What a lookup returns is borrowed: take a reference to keep it past its removal.
class CKaResMng final : public CRefCounter {
public:
    explicit CKaResMng(CKaEnvi* envi);

    /// Null for any other id.
    CKaNodeSimpleMesh* GetPublicNodeMesh(ePublicMeshID id) const;

    // --- Effects

    /// Registers with the renderer the effects of every file that matches. Faults are logged; returns 0.
    int LoadEffectCCF(const char* file);
    /// Does nothing.
    int LoadEmitterCCF(const char*) { return 0; }

    // --- Images and textures

    enum eImageError { kImageMissing = -1, kImageUnreadable = -2, kImageDamaged = -3 };
    /// Decodes a picture, which may also lie under `folder`. Returns 0 or an eImageError.
    int LoadImage(Ref<CKaImage>* out, const char* file, const char* folder = nullptr, std::string* pathOut = nullptr);

    /// Loads a picture once and registers it under its path, in lower case and with backslashes; `flags` are
    /// eTextureFlags. Returns its id, or 0 when it cannot be used. A missing file gives kImageMissing in libtarn_hdr
    /// and 0 in libtarn_sea.
    int LoadTexture(const char* file, int flags, const char* folder = nullptr);
    /// Makes a texture of tightly packed pixels, or (null) of storage only. Returns its id, or 0.
    int LoadTextureMem(KaBuffer<uint8_t> pixels, int width, int height, int format, int flags);

    /// Both go by name unless that is null, and then by id. Removing returns a ResourceTable::eRemoveResult.
    CKaTexture* FindTexture(const char* name, int id) const;
    int RemoveTexture(const char* name, int id);

    // --- Meshes

    enum eMeshError { kMeshNotFound = -4, kMeshDamaged = -8 };
    /// Loads a mesh file with its textures and registers it under `name` (may be null).
    /// Returns its id, that of the mesh which has the name already, or an eMeshError.
    int LoadMesh(const char* file, const char* name);

    static constexpr int kMeshInUse = -1;
    /// As for textures, but removing by name gives kMeshInUse while others hold the mesh.
    CKaMesh* FindMesh(const char* name, int id) const;
    int RemoveMesh(const char* name, int id);

    // --- Fonts

    enum eLetterError { kLetterNotFound = -1, kLetterDamaged = -2 };
    /// Loads a font template and registers it under the name inside it, in place of any earlier one.
    /// Returns 0 or an eLetterError.
    int LoadLetter(const char* file);
    CKaLetterTmpl* FindLetter(const char* fontName) const;

    // --- Emitters

    enum eEmitterError { kEmitterUnnamed = -1, kEmitterNameTaken = -2 };
    /// Register a parameter set under the pack's name and load its texture. Return 0 or an eEmitterError.
    int AppendPtcEmitter(sPtcEmitInitPack& pack);
    int AppendRibEmitter(sRibEmitInitPack& pack);
    CKaPtcParam* FindPtcEmitter(const char* name) const;
    CKaRibParam* FindRibEmitter(const char* name) const;

    // --- Dynamic materials

    /// Null when the name is taken.
    CDynaMaterial* CreateDynamicMaterial(const char* name);
    CDynaMaterial* GetDynaMaterial(const std::string& name) const;

    // --- Off-screen buffers, each created on first request

    CKaColorBuffer* GetColorBuffer(int width, int height, int format);
    CKaDepthBuffer* GetDepthBuffer(int width, int height);

private:
    template <class T>
    using ByName = std::map<std::string, Ref<T>, std::less<>>;

    /// A file and the agent that has it.
    struct FoundFile {
        CFileAgentBase* agent = nullptr;
        std::string path;  // from the agent's current folder

        explicit operator bool() const { return agent != nullptr; }
        FileData Read() const { return agent->ReadFile(path.c_str()); }
        std::string PathFromRoot() const;
    };

    ~CKaResMng() override;

    /// Builds the noise texture and the public quads.
    int Init();
    FoundFile FindFile(const char* file, const char* const* extensions, const char* folder) const;
    void LoadMaterialTextures(CKaMesh& mesh, const std::string& folder);
    template <class Pack, class Parameters>
    int AppendEmitter(Pack& pack, ByName<Parameters>& registered);

    CKaEnvi* m_envi;
    std::map<std::string, std::unique_ptr<CDynaMaterial>> m_dynamicMaterials;
    std::map<uint32_t, Ref<CKaColorBuffer>> m_colorPools;
    std::map<uint32_t, Ref<CKaDepthBuffer>> m_depthBuffers;
    ResourceTable m_textures, m_meshes;
    ByName<CKaPtcParam> m_particleParameters;
    ByName<CKaRibParam> m_ribbonParameters;
    ByName<CKaLetterTmpl> m_fonts;
    std::array<Ref<CKaNodeSimpleMesh>, 2> m_publicMeshes;
};
