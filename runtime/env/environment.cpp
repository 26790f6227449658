/*
 * Owns the engine's modules and file agents, creates them and takes them down. Init copies the
 * start-up parameters and then asks for each module in turn; the getters here create theirs on
 * first use and return the same one afterwards. Exit lets go of everything in a fixed order. File
 * names are resolved against up to three agents, searched in the order memory, pack, folder.
 */
#include "runtime/env/environment.h"

#include <android/native_window.h>

#include "engine/render/renderer.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene_manager.h"
#include "runtime/base/log.h"
#include "runtime/base/string_helpers.h"
#include "runtime/env/os_layer.h"
#include "runtime/files/asset_agent.h"
#include "runtime/files/pack_agent.h"

CKaEnvi::CKaEnvi() = default;
CKaEnvi::~CKaEnvi() = default;

int CKaEnvi::Init(const ska_entry_param* parameters) {
    m_initializing = true;
    if (parameters) {
        m_parameters = *parameters;
    } else {
        // Without parameters the flags and config already held survive, since Default keeps them.
        m_parameters.Default();
    }

    KaLog(kLogWarning, "KE_EV:Init Mdl");
    // The first module that cannot be had ends the start, and the result tells which one it was.
    if (!GetOSInterface()) return kNoOSLayer;
    if (!GetRender()) return kNoRenderer;
    if (!GetResManager()) return kNoResManager;
    if (!GetSceneManager()) return kNoSceneManager;
    m_initializing = false;
    return 0;
}

int CKaEnvi::Exit() {
    KaLog(kLogInfo, "KE_EV:Will Exit");
    KaLog(kLogInfo, "KE_EV:Kill FilePack");
    m_agents = {};
    KaLog(kLogInfo, "KE_EV:Kill SceneMng");
    m_scenes = nullptr;
    KaLog(kLogInfo, "KE_EV:Kill ResMng");
    m_resources = nullptr;
    KaLog(kLogInfo, "KE_EV:Kill Render");
    m_renderer = nullptr;
    // The renderer's reference is dropped before the window's. The exchange leaves null behind, so
    // the same reference cannot be released twice.
    if (ANativeWindow* window = std::exchange(m_parameters.nativeWindow, nullptr)) ANativeWindow_release(window);
    KaLog(kLogInfo, "KE_EV:Kill xOS");
    m_os = nullptr;
    KaLog(kLogInfo, "KE_EV:Kill Log");
    // Comes last because each step above still logs.
    gKaLog.Exit();
    return 0;
}

CKaGLRender* CKaEnvi::CreateRender() {
    Ref<CKaGLRender> renderer = MakeRef<CKaGLRender>(this);
    // The renderer is stored only once Initial has succeeded; otherwise the local reference is
    // dropped on return and m_renderer stays as it was.
    if (renderer && renderer->Initial() >= 0) m_renderer = std::move(renderer);
    return m_renderer.Get();
}

CKaResMng* CKaEnvi::GetResManager() {
    if (!m_resources) m_resources = MakeRef<CKaResMng>(this);
    return m_resources.Get();
}

CKaSceneMng* CKaEnvi::GetSceneManager() {
    if (!m_scenes) m_scenes = MakeRef<CKaSceneMng>(this);
    return m_scenes.Get();
}

COSAndroid* CKaEnvi::GetOSInterface() {
    // When memory runs out, the nothrow form yields null, which Init reports as kNoOSLayer.
    if (!m_os) m_os.reset(new (std::nothrow) COSAndroid);
    return m_os.get();
}

void CKaEnvi::SetDebugFlag(int mask, int value) {
    // `mask` says which flags to touch and `value` what they become, so a mask without kDebugBoxes
    // changes nothing.
    if (mask & kDebugBoxes) m_parameters.debug = value & kDebugBoxes;
}

int CKaEnvi::LoadCCFShader(const char* pattern) {
    GetResManager()->LoadEffectCCF(pattern);
    return 0;
}

// --- Files

void CKaEnvi::OpenMemoryPack(const void* pack) {
    constexpr unsigned kUnknownLength = 0;
    m_agents[kAgentMemory] = std::make_unique<CFileAgentMem>(pack, kUnknownLength, false);
}

void CKaEnvi::OpenAssetPack(const char* name) {
    // Emptied first, so a null name or a failed read leaves no pack rather than the previous one.
    m_agents[kAgentPack] = nullptr;
    void* pack = nullptr;
    unsigned length = 0;
    if (name && GetOSInterface()->GetFile(&pack, &length, name) == 0) {
        m_agents[kAgentPack] = std::make_unique<CFileAgentMem>(pack, length, true);
    }
}

void CKaEnvi::OpenAssetFolder(void* assetManager) {
    m_agents[kAgentFolder] = assetManager ? std::make_unique<CFileAgentAndroid>(assetManager) : nullptr;
}

CFileAgentBase* CKaEnvi::GetFileAgent(eFileAgentType type) const {
    // As size_t a negative type becomes a huge index, so one comparison guards both ends.
    return static_cast<size_t>(type) < m_agents.size() ? m_agents[type].get() : nullptr;
}

// Tries the name as given, then joined to `folder`, and only then with each extension in turn. An
// earlier extension therefore beats a later one whichever agent holds it. `extensions` may be
// null, but a list must end in an empty string, because the loop reads the first character of each
// entry.
eFileAgentType CKaEnvi::FixFilename(const char* name, std::vector<std::string>& found, const char* const* extensions,
                                    const char* folder) const {
    found.clear();
    if (!name) return kAgentNone;

    std::vector<std::string> paths = {name};
    KaSF::FixPath(paths[0]);
    if (folder) KaSF::ConcatPathName(paths.emplace_back(), folder, name);
    // A pattern is matched as it stands; the extensions play no part.
    if (paths[0].find_first_of("*?") != std::string::npos) return FindMatches(paths, found);

    eFileAgentType agent = FindFirst(paths, found);
    for (; agent == kAgentNone && extensions && **extensions; ++extensions) {
        for (std::string& path : paths) KaSF::ReplaceExtName(path, *extensions);
        agent = FindFirst(paths, found);
    }
    return agent;
}

eFileAgentType CKaEnvi::FindMatches(const std::vector<std::string>& patterns, std::vector<std::string>& found) const {
    for (const eFileAgentType type : {kAgentMemory, kAgentPack, kAgentFolder}) {
        if (!m_agents[type]) continue;
        for (const std::string& pattern : patterns) m_agents[type]->EnumItems(pattern.c_str(), found, kItemAny);
        // Matches from different agents are never mixed: the first agent with a match supplies the
        // whole list. The test relies on FixFilename having cleared `found`.
        if (!found.empty()) return type;
    }
    return kAgentNone;
}

// The agent counts for more than the path: with "a.png" and "ui/a.png" to try, "ui/a.png" in
// memory wins over "a.png" in the pack.
eFileAgentType CKaEnvi::FindFirst(const std::vector<std::string>& paths, std::vector<std::string>& found) const {
    for (const eFileAgentType type : {kAgentMemory, kAgentPack, kAgentFolder}) {
        for (const std::string& path : paths) {
            if (!m_agents[type] || !m_agents[type]->IsExist(path.c_str(), nullptr, kItemFile)) continue;
            found.push_back(path);
            return type;
        }
    }
    return kAgentNone;
}
