/*
 * Dispatches on the agent type to the helper that fills that slot; a type without a branch does
 * nothing and still returns 0.
 */
#include "runtime/base/log.h"
#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"

int CKaEnvi::OpenRes(const void* source, eFileAgentType type) {
    if (type == kAgentMemory) {
        OpenMemoryPack(source);
        KaLog(kLogWarning, "KE_EV:FA Mem Inited.");
    } else if (type == kAgentPack) {
        OpenAssetPack(static_cast<const char*>(source));
        KaLog(kLogWarning, "KE_EV:FA Pack Inited.");
    } else if (type == kAgentFolder) {
        // The atomic is read at this moment, so the host must have set the manager before this
        // call.
        OpenAssetFolder(g_AssetMng);
        KaLog(kLogWarning, m_agents[kAgentFolder] ? "KE_EV:FA Folder Inited." : "KE_EV:FA Folder Missing.");
    }
    return 0;
}
