#pragma once

#include "runtime/files/asset.h"
#include "runtime/files/file_agent.h"

/// Reads loose files from the application's assets, where case matters. It has no typed values, sees files only, and
/// so ignores masks and kind flags.
class CFileAgentAndroid final : public CFileAgentBase {
public:
    /// Borrows an `AAssetManager`.
    explicit CFileAgentAndroid(void* assetManager) : m_manager(static_cast<AAssetManager*>(assetManager)) {}

    /// Unlike other paths, this one starts at the root of the assets.
    int SetCurrPath(const char* path) override;
    /// The folder part of the pattern is taken in lower case. Returns 0 when that folder cannot be opened.
    int EnumItems(const char* pattern, std::vector<std::string>& out, int mask) override;
    int IsExist(const char* path, int* kindFlag, int mask) override;
    /// The data is null on failure, and the tag is always 0.
    int GetFile(const char* path, void** data, unsigned* size, unsigned* tag) override;

private:
    Asset Open(const char* path) const;
    AssetDir OpenFolder(const std::string& name) const;

    AAssetManager* m_manager;
};
