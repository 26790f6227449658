/*
 * Serves the asset calls of the NDK from the files of a folder. Files and listings both find their
 * path through `Locate`, and each handle is allocated on opening and freed by its own close call.
 * A listing is read in full when it is opened, so later changes to the folder do not show in it.
 */
#include <android/asset_manager.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/android/asset_folder.h"

namespace fs = std::filesystem;

struct AAsset {
    std::FILE* file;
    off_t length;
};

struct AAssetDir {
    std::vector<std::string> names;
    size_t next = 0;
};

namespace {

/// Where an asset is on disk; nothing for a name that could leave the folder.
std::optional<fs::path> Locate(const AAssetManager& manager, const fs::path& name) {
    // Joining an absolute path would discard the folder altogether. The ".." test compares whole
    // components: "a/../b" is refused, "a..b" is not.
    if (name.is_absolute() || std::find(name.begin(), name.end(), "..") != name.end()) return std::nullopt;
    return manager.folder / name;
}

}  // namespace

AAsset* AAssetManager_open(AAssetManager* manager, const char* name, int /*mode*/) {
    const auto path = Locate(*manager, name);
    if (!path) return nullptr;

    std::error_code error;
    const auto length = fs::file_size(*path, error);  // fails for all but regular files
    std::FILE* file = error ? nullptr : std::fopen(path->c_str(), "rb");
    return file ? new AAsset{file, static_cast<off_t>(length)} : nullptr;
}

off_t AAsset_getLength(AAsset* asset) { return asset->length; }

int AAsset_read(AAsset* asset, void* buffer, size_t count) {
    // With an element size of 1 the result counts bytes, so a short read at the end is no error.
    // The stream's error flag stays set, so reads after a failure also return -1.
    const size_t read = std::fread(buffer, 1, count, asset->file);
    return std::ferror(asset->file) ? -1 : static_cast<int>(read);
}

void AAsset_close(AAsset* asset) {
    std::fclose(asset->file);
    delete asset;
}

AAssetDir* AAssetManager_openDir(AAssetManager* manager, const char* name) {
    auto* list = new AAssetDir;
    const auto path = Locate(*manager, name);
    // A refused name gives an empty list, not null, so the caller can iterate and close as usual.
    if (!path) return list;

    std::error_code error;
    // With an error code instead of exceptions, a folder that cannot be opened gives the end
    // iterator at once, and a failed step ends the loop.
    for (fs::directory_iterator entry(*path, error), end; entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error)) list->names.push_back(entry->path().filename());
    }
    // Directory iteration has no defined order.
    std::sort(list->names.begin(), list->names.end());
    return list;
}

const char* AAssetDir_getNextFileName(AAssetDir* list) {
    return list->next < list->names.size() ? list->names[list->next++].c_str() : nullptr;
}

void AAssetDir_close(AAssetDir* list) { delete list; }
