/*
 * Loads and makes what an environment draws with and keeps it for lookup. A file request goes
 * through FindFile, which settles the path and the agent that has the file; its bytes are then
 * read and decoded or parsed, and a failure on the way returns before anything is registered.
 * Textures and meshes live in ResourceTables, whose ids start at 1, so 0 can stand for no texture.
 * The other kinds sit in maps keyed by name or, for off-screen buffers, by a computed key. Meshes
 * and emitters load their own textures and hold references to them.
 */
#include "engine/scene/resource_manager.h"

#include "engine/effect/effect_ids.h"
#include "engine/effect/effect_reader.h"
#include "engine/fx/font.h"
#include "engine/fx/particles.h"
#include "engine/fx/ribbons.h"
#include "engine/mesh/mesh_loader.h"
#include "engine/render/buffer_pools.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_factory.h"
#include "engine/scene/dynamic_material.h"
#include "engine/scene/simple_mesh_node.h"
#include "runtime/base/log.h"
#include "runtime/base/string_helpers.h"
#include "runtime/env/environment.h"

namespace {

constexpr int kNoiseBits = 4;
constexpr int kNoiseSide = 1 << kNoiseBits;
constexpr int kDecodeOptionHint = 0x100;

/// An ordered-dither matrix: each bit of the coordinates picks a cell of the 2 x 2 pattern, the lowest weighing most.
KaBuffer<uint8_t> MakeNoisePixels() {
    constexpr int kPattern[2][2] = {{0, 3}, {2, 1}};
    auto pixels = AllocateBuffer<uint8_t>(PixelBytes(kNoiseSide, kNoiseSide, 1));
    // A failed allocation skips the loop, and the caller gets the null buffer.
    for (int index = 0; pixels && index < kNoiseSide * kNoiseSide; ++index) {
        const int x = index % kNoiseSide, y = index / kNoiseSide;
        int value = 0;
        // Each pair of coordinate bits adds one base-4 digit, so the 256 cells hold every value
        // from 0 to 255 exactly once. At x = 1, y = 0 the digits are 3, 0, 0, 0, which gives 3 *
        // 64 = 192; at x = 0, y = 1 they give 2 * 64 = 128.
        for (int bit = 0; bit < kNoiseBits; ++bit) value = value * 4 + kPattern[y >> bit & 1][x >> bit & 1];
        pixels[index] = value;
    }
    return pixels;
}

Ref<CKaNodeSimpleMesh> MakeScreenQuad(int effect, int texture) {
    auto node = MakeRef<CKaNodeSimpleMesh>();
    if (!node) return nullptr;

    CKaSimpleMesh& mesh = node->GetSimpleMesh();
    // The corners run round the edge: (-1, -1), (-1, 1), (1, 1), (1, -1). The fan then makes the
    // triangles 0-1-2 and 0-2-3, which fill the square; swapping two neighbours would make them
    // overlap and leave a gap.
    mesh.channels = {{{-1, -1, -1, 1, 1, 1, 1, -1}, 2}};
    mesh.indices = {0, 1, 2, 3};
    mesh.primitive = kPrimitiveTriangleFan;
    mesh.effect = effect;
    mesh.SetBlendMode(kBlendAlpha);
    mesh.SetDepthWrite(false);
    node->textureIDs = {texture};
    node->vectors = {CKEVec4(1, 1, 0, 0), CKEVec4(1, 0, 0, 0)};
    return node;
}

template <class Map>
auto* FindByName(const Map& registered, const char* name) {
    // A null name counts as not found, since it cannot be compared with the keys. The pointer
    // returned is borrowed from the map's reference.
    const auto entry = name ? registered.find(name) : registered.end();
    return entry != registered.end() ? entry->second.Get() : nullptr;
}

}  // namespace

CKaResMng::CKaResMng(CKaEnvi* envi) : m_envi(envi) { Init(); }

// Defined here because the header only declares the element types, and a
// std::unique_ptr<CDynaMaterial> cannot be destroyed without the full type.
CKaResMng::~CKaResMng() = default;

int CKaResMng::Init() {
    CKaImage noise(kFormatAlpha8);
    noise.Append(kNoiseSide, kNoiseSide, MakeNoisePixels());
    // This comes before the quads because the noise quad stores the id. If the texture cannot be
    // made, Add returns 0 and the quad is built all the same.
    const int noiseID = m_textures.Add(MakeTexture(*m_envi, noise, kBuiltInTextureFlags.noise), "noiseImage");

    m_publicMeshes[kPublicNoiseQuad] = MakeScreenQuad(kEffectNoiseQuad, noiseID);
    m_publicMeshes[kPublicTextureQuad] = MakeScreenQuad(kEffectTextureQuad, 0);
    return 0;
}

CKaNodeSimpleMesh* CKaResMng::GetPublicNodeMesh(ePublicMeshID id) const {
    // The cast turns a negative id into a huge one, so a single comparison rejects both ends.
    return static_cast<size_t>(id) < m_publicMeshes.size() ? m_publicMeshes[id].Get() : nullptr;
}

CKaResMng::FoundFile CKaResMng::FindFile(const char* file, const char* const* extensions, const char* folder) const {
    std::vector<std::string> paths;
    CFileAgentBase* agent = m_envi->GetFileAgent(m_envi->FixFilename(file, paths, extensions, folder));
    // FixFilename fills `paths` before the agent is looked up. The first path is taken, and only
    // when there is an agent, which relies on an agent never coming with an empty list.
    return agent ? FoundFile{agent, std::move(paths[0])} : FoundFile{};
}

std::string CKaResMng::FoundFile::PathFromRoot() const {
    // The agent's folder is read at the time of the call, so the result is right only while that
    // folder is the one in which the file was found.
    std::string whole;
    KaSF::ConcatPathName(whole, agent->GetCurrPath().c_str(), path.c_str());
    return whole;
}

// --- Effects

int CKaResMng::LoadEffectCCF(const char* file) {
    std::vector<std::string> paths;
    CFileAgentBase* agent = m_envi->GetFileAgent(m_envi->FixFilename(file, paths, csShdExt, nullptr));
    for (const std::string& path : paths) {
        KaLog(kLogWarning, "KE_RM:Loading Shader File: %s", path.c_str());
        const FileData text = agent->ReadFile(path.c_str());
        // A file that cannot be read is logged, and the loop goes on to the next one. Without a
        // renderer the text is read but no effects are made from it.
        if (!text.bytes) {
            KaLog(kLogFatal, "KE_RM:Not Found!");
        } else if (CKaGLRender* renderer = m_envi->GetRender()) {
            ReadEffects(text.bytes.get(), text.size, file, *renderer);
        }
    }
    return 0;
}

// --- Images and textures

int CKaResMng::LoadImage(Ref<CKaImage>* out, const char* file, const char* folder, std::string* pathOut) {
    *out = nullptr;
    const FoundFile found = FindFile(file, csImgExt, folder);
    if (!found) {
        KaLog(kLogFatal, "KE_RM:Image is missing.");
        return kImageMissing;
    }

    const FileData data = found.Read();
    if (!data.bytes) {
        KaLog(kLogFatal, "KE_RM:Image Read error.");
        return kImageUnreadable;
    }

    Ref<CKaImage> image = MakeRef<CKaImage>();
    const int hint = m_envi->GetEntryParam().imageDecodeOption ? kDecodeOptionHint : 0;
    // The picture type is probed from the bytes, so the file's extension does not decide how it is
    // decoded.
    if (!image || image->Decode(data.bytes.get(), data.size, _ProbeImageType(data.bytes.get(), data.size), hint) < 0) {
        KaLog(kLogFatal, "KE_RM:Image Decode Error.");
        return kImageDamaged;
    }

    // Both outputs are filled only after a successful decode; an earlier exit leaves `out` null
    // and `pathOut` as it was.
    if (pathOut) *pathOut = found.path;
    KaLog(kLogFatal, "KE_RM:Image %s Loaded.", file);
    *out = std::move(image);
    return 0;
}

int CKaResMng::LoadTextureMem(KaBuffer<uint8_t> pixels, int width, int height, int format, int flags) {
    CKaImage image(format, flags & kTextureWrapMask);
    image.Append(width, height, std::move(pixels));
    // Registered without a name, so the texture can be found only by the id returned, and each
    // call makes a new one.
    return m_textures.Add(MakeTexture(*m_envi, image, flags), nullptr);
}

CKaTexture* CKaResMng::FindTexture(const char* name, int id) const {
    // The cast holds only as long as nothing but textures is added to m_textures.
    return static_cast<CKaTexture*>(m_textures.Find(name, id));
}

int CKaResMng::RemoveTexture(const char* name, int id) { return m_textures.Remove(name, id); }

// --- Meshes

int CKaResMng::LoadMesh(const char* file, const char* name) {
    // A known name returns before the file is looked at, even if `file` differs from the first
    // time. With a null name the mesh is loaded again on each call.
    if (const Resource* known = name ? m_meshes.Find(name, 0) : nullptr) {
        KaLog(kLogWarning, "KE_RM:mesh already insert: %s", name);
        return known->GetID();
    }

    KaLog(kLogWarning, "KE_RM:Will Load mesh %s", file);
    const FoundFile found = FindFile(file, csMdlExt, nullptr);
    if (!found) {
        KaLog(kLogFatal, "KE_RM:mesh not found: %s", file);
        return kMeshNotFound;
    }

    const FileData data = found.Read();
    const int size = static_cast<int>(data.size);
    Ref<CKaMesh> mesh;
    if (CKaMeshLoader().ParseMeshFromMem(data.bytes.get(), size, &mesh) < 0) {
        KaLog(kLogFatal, "KE_RM:mesh parse error: %s, %d", file, size);
        return kMeshDamaged;
    }

    mesh->SetEnvi(m_envi);
    // Without a renderer this step is skipped, and the mesh is still registered and returned as
    // loaded.
    if (CKaGLRender* renderer = m_envi->GetRender()) renderer->InitMesh(mesh.Get());
    LoadMaterialTextures(*mesh, KaSF::GetPath(file));
    KaLog(kLogWarning, "KE_RM:mesh parse OK: %s", file);
    // Registration comes last, so a mesh that failed to load never takes the name and a later call
    // can try again.
    return m_meshes.Add(std::move(mesh), name);
}

void CKaResMng::LoadMaterialTextures(CKaMesh& mesh, const std::string& folder) {
    for (CkmMaterial& material : mesh.materials) {
        for (int unit = 0; unit < kMaterialUnits; ++unit) {
            const std::string_view name = mesh.GetStaticStr(material.record.textures[unit]);
            if (name.empty()) continue;

            if (name[0] == '?') {
                // Only the one character after the question mark is kept: "?2x" gives "2", and "?"
                // alone gives an empty name. No texture is loaded for such a unit.
                material.dynamicNames[unit] = name.substr(1, 1);
            } else {
                // LoadTexture takes a C string, so the mesh's string must end in a null character
                // just where the view ends. The mesh's folder is passed along as a further place
                // to look.
                const int id = LoadTexture(name.data(), kTextureTrilinear, folder.c_str());
                // A failed load gives 0 or a negative number, neither of which is ever an id in
                // the table, so the lookup yields null and the mesh loads without that texture.
                material.textures[unit] = Ref<CKaTexture>::Share(FindTexture(nullptr, id));
            }
        }
    }
}

CKaMesh* CKaResMng::FindMesh(const char* name, int id) const {
    Resource* mesh = m_meshes.Find(name, id);
    if (!mesh) KaLog(kLogFatal, "KE_RM:find mesh failed %s", name ? name : "");
    return static_cast<CKaMesh*>(mesh);
}

int CKaResMng::RemoveMesh(const char* name, int id) {
    const Resource* named = name ? m_meshes.Find(name, 0) : nullptr;
    // The table itself holds one reference, so a count of 2 or more means that someone else has
    // the mesh. The test applies to names only: removal by id goes ahead whatever the count, and
    // an unknown name falls through to Remove for its error code.
    return named && named->GetRefCount() > 1 ? kMeshInUse : m_meshes.Remove(name, id);
}

// --- Fonts

int CKaResMng::LoadLetter(const char* file) {
    const FoundFile found = FindFile(file, nullptr, nullptr);
    if (!found) return kLetterNotFound;

    // A font names its pages from its own folder.
    std::string folder, name;
    KaSF::SplitPathName(found.path.c_str(), &folder, &name);
    // This must be a copy taken before the folder changes, as it is what the agent is set back to
    // below.
    const std::string formerFolder = found.agent->GetCurrPath();
    if (!folder.empty()) found.agent->SetCurrPath(folder.c_str());

    const auto font = MakeRef<CKaLetterTmpl>(m_envi);
    const bool loaded = font && font->Load(found.agent, name.c_str()) == 0;
    if (loaded) m_fonts[font->GetName()] = font;

    // This runs whether or not the font loaded, so do not return between the change of folder and
    // here: paths found later are relative to the agent's current folder.
    found.agent->SetCurrPath(nullptr);
    found.agent->SetCurrPath(formerFolder.c_str());
    return loaded ? 0 : kLetterDamaged;
}

CKaLetterTmpl* CKaResMng::FindLetter(const char* fontName) const { return FindByName(m_fonts, fontName); }

// --- Emitters

template <class Pack, class Parameters>
int CKaResMng::AppendEmitter(Pack& pack, ByName<Parameters>& registered) {
    if (pack.name.empty()) return kEmitterUnnamed;
    // Checked before anything is created, so an existing set is never replaced: a second pack with
    // the same name gets kEmitterNameTaken and loads no texture.
    if (registered.count(pack.name)) return kEmitterNameTaken;

    auto parameters = Ref<Parameters>::Adopt(new Parameters);
    pack.Install(parameters.Get());
    const int texture = LoadTexture(pack.textureFile.c_str(), kTextureTrilinear);
    // A texture that fails to load does not fail the emitter, which is registered and reported as
    // 0 without one.
    parameters->texture = Ref<CKaTexture>::Share(FindTexture(nullptr, texture));
    registered[pack.name] = std::move(parameters);
    return 0;
}

int CKaResMng::AppendPtcEmitter(sPtcEmitInitPack& pack) {
    const int result = AppendEmitter(pack, m_particleParameters);
    if (result == 0) KaLog(kLogWarning, "KE_RM:PtcEmitter Appended: %s", pack.name.c_str());
    return result;
}

int CKaResMng::AppendRibEmitter(sRibEmitInitPack& pack) { return AppendEmitter(pack, m_ribbonParameters); }

CKaPtcParam* CKaResMng::FindPtcEmitter(const char* name) const { return FindByName(m_particleParameters, name); }

CKaRibParam* CKaResMng::FindRibEmitter(const char* name) const { return FindByName(m_ribbonParameters, name); }

// --- Dynamic materials

CDynaMaterial* CKaResMng::CreateDynamicMaterial(const char* name) {
    // Looking up by operator[] adds an empty entry for a new name, which is filled below. The name
    // becomes a std::string here, so it must not be null.
    auto& material = m_dynamicMaterials[name];
    if (material) return nullptr;
    material = std::make_unique<CDynaMaterial>(m_envi);
    return material.get();
}

CDynaMaterial* CKaResMng::GetDynaMaterial(const std::string& name) const {
    const auto entry = m_dynamicMaterials.find(name);
    return entry != m_dynamicMaterials.end() ? entry->second.get() : nullptr;
}

// --- Off-screen buffers

CKaColorBuffer* CKaResMng::GetColorBuffer(int width, int height, int format) {
    // Requests with the same key share one object: asking twice for the same width, height and
    // format returns the same pointer. If creation fails, the entry stays null and the next
    // request tries again.
    Ref<CKaColorBuffer>& pool = m_colorPools[CKaColorBuffer::CountKey(width, height, format)];
    if (!pool) pool = MakeRef<CKaColorBuffer>(this, width, height, format);
    return pool.Get();
}

CKaDepthBuffer* CKaResMng::GetDepthBuffer(int width, int height) {
    // As with the colour pools, the reference to the map's slot lets the new buffer be stored
    // without a second search.
    Ref<CKaDepthBuffer>& buffer = m_depthBuffers[CKaDepthBuffer::CountKey(width, height)];
    if (!buffer) buffer = MakeRef<CKaDepthBuffer>(width, height);
    return buffer.Get();
}
