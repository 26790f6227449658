/*
 * Serves files from the application's assets by turning engine paths into asset names. Opening and
 * listing put the current folder in front of the path, so m_currPath is kept either empty or
 * ending in a slash. Backslashes are replaced just before the asset manager gets the name.
 */
#include "runtime/files/asset_agent.h"

#include <algorithm>

#include "runtime/base/string_helpers.h"

namespace {

/// The engine's paths separate with backslashes, which the asset manager would take for part of a name.
std::string AssetName(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string AssetFolderName(std::string path) {
    // Folders are opened by a name without a trailing separator, so "gfx\" becomes "gfx".
    if (!path.empty() && IsPathSeparator(path.back())) path.pop_back();
    return AssetName(std::move(path));
}

}  // namespace

Asset CFileAgentAndroid::Open(const char* path) const {
    return path ? OpenAsset(m_manager, AssetName(m_currPath + path).c_str()) : nullptr;
}

AssetDir CFileAgentAndroid::OpenFolder(const std::string& name) const {
    return AssetDir(m_manager ? AAssetManager_openDir(m_manager, name.c_str()) : nullptr);
}

int CFileAgentAndroid::SetCurrPath(const char* path) {
    const std::string name = AssetFolderName(path ? path : "");
    // The folder is tried before m_currPath changes, so a failure keeps the old one. An empty name
    // means the root and is not tried.
    if (!name.empty() && !OpenFolder(name)) return kFileFailed;
    m_currPath = name.empty() ? name : name + '/';
    return kFileOk;
}

int CFileAgentAndroid::EnumItems(const char* pattern, std::vector<std::string>& out, int) {
    std::string folderPath, namePattern;
    KaSF::SplitPathName(pattern, &folderPath, &namePattern);
    const AssetDir folder = OpenFolder(AssetFolderName(m_currPath + folderPath));
    if (!folder) return 0;

    while (const char* name = AAssetDir_getNextFileName(folder.get())) {
        // The asset manager returns bare names, so the pattern's folder part goes back in front to
        // make them paths that GetFile can open.
        if (KaSF::Matching(name, namePattern.c_str(), false)) out.push_back(folderPath + name);
    }
    return static_cast<int>(out.size());
}

int CFileAgentAndroid::IsExist(const char* path, int*, int) { return Open(path) != nullptr; }

int CFileAgentAndroid::GetFile(const char* path, void** data, unsigned* size, unsigned* tag) {
    Store<void*>(data, nullptr);
    const Asset asset = Open(path);
    FileData content = asset ? ReadAsset(asset.get()) : FileData{};
    if (!content.bytes) return kFileFailed;

    Deliver(std::move(content), data, size);
    Store(tag, 0u);
    return kFileOk;
}
