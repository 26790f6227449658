#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/ref_counter.h"
#include "runtime/env/entry_param.h"
#include "runtime/files/file_agent.h"

class CKaGLRender;
class CKaResMng;
class CKaSceneMng;
class COSAndroid;

/// Extension lists for `CKaEnvi::FixFilename`, each ended by an empty string.
inline constexpr const char* csShdExt[] = {".ccf", ""};
inline constexpr const char* csMdlExt[] = {"._mf", ".mf", ""};
inline constexpr const char* csImgExt[] = {".zaz", ".jpg", ""};

/// One scene's engine: the owner of its renderer, managers, OS layer and file agents, through which every engine
/// object reaches the others. It must outlive all of them.
class CKaEnvi {
public:
    enum eInitError { kNoOSLayer = -2, kNoRenderer = -4, kNoResManager = -16, kNoSceneManager = -32 };
    enum eDebugFlags { kDebugBoxes = 1 };

    CKaEnvi();
    ~CKaEnvi();

    /// Brings the engine up with a copy of `parameters` (null: the defaults), taking over their window reference.
    /// Returns 0 or an eInitError; call `Exit` in either case.
    int Init(const ska_entry_param* parameters);
    /// Releases all that the environment owns. GL names are deleted in whichever context is current.
    int Exit();
    /// True while `Init` runs, and after it has failed.
    bool IsInitializing() const { return m_initializing; }

    /// Each creates its object on first use and returns null when that fails.
    CKaGLRender* GetRender(int = 0) { return m_renderer ? m_renderer.Get() : CreateRender(); }
    CKaResMng* GetResManager();
    CKaSceneMng* GetSceneManager();
    COSAndroid* GetOSInterface();

    /// The renderer if there is one. For destructors, which must not bring a new one up.
    CKaGLRender* FindRender() const { return m_renderer.Get(); }

    ska_entry_param& GetEntryParam() { return m_parameters; }
    void SetDebugFlag(int mask, int value);

    /// Replaces the agent of that type. `source` is the pack's address (kAgentMemory, borrowed), its asset name
    /// (kAgentPack) or unused (kAgentFolder). A missing asset or manager leaves the slot empty. Returns 0.
    int OpenRes(const void* source, eFileAgentType type);
    CFileAgentBase* GetFileAgent(eFileAgentType type) const;

    /// Finds the file `name`, or every match if it holds wildcards, as it stands or under `folder` (may be null);
    /// failing that, with each of `extensions` (may be null) in place of its own.
    /// Returns the agent that can read the names left in `found` (lower case, with backslashes), or kAgentNone.
    eFileAgentType FixFilename(const char* name, std::vector<std::string>& found, const char* const* extensions,
                               const char* folder) const;

    /// Loads every effect description that matches. Returns 0.
    int LoadCCFShader(const char* pattern);

    /// These do nothing.
    int LoadCCFEmitter(const char*) { return 0; }
    int Reset() { return 0; }

private:
    CKaGLRender* CreateRender();

    void OpenMemoryPack(const void* pack);
    void OpenAssetPack(const char* name);
    void OpenAssetFolder(void* assetManager);

    eFileAgentType FindMatches(const std::vector<std::string>& patterns, std::vector<std::string>& found) const;
    eFileAgentType FindFirst(const std::vector<std::string>& paths, std::vector<std::string>& found) const;

    // Each member may use those above it until it dies.
    ska_entry_param m_parameters;
    std::unique_ptr<COSAndroid> m_os;
    Ref<CKaGLRender> m_renderer;
    Ref<CKaResMng> m_resources;
    Ref<CKaSceneMng> m_scenes;
    std::array<std::unique_ptr<CFileAgentBase>, kAgentNone> m_agents;
    bool m_initializing = false;
};
