#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"

// Logs nothing, and opens the asset folder only through a manager that was handed to this scene.
int CKaEnvi::OpenRes(const void* source, eFileAgentType type) {
    if (type == kAgentMemory) OpenMemoryPack(source);
    if (type == kAgentPack) OpenAssetPack(static_cast<const char*>(source));
    if (type == kAgentFolder) OpenAssetFolder(GetOSInterface()->GetFileMng());
    return 0;
}
