#pragma once

#include <stddef.h>
#include <sys/types.h>

struct AAssetManager;
struct AAssetDir;
struct AAsset;

/// Hints at how an asset will be read. They make no difference here.
enum {
    AASSET_MODE_UNKNOWN = 0,
    AASSET_MODE_RANDOM = 1,
    AASSET_MODE_STREAMING = 2,
    AASSET_MODE_BUFFER = 3,
};

#pragma GCC visibility push(default)
extern "C" {

/// Opens a file of the assets, or returns null. Names are case-sensitive, only "/" separates folders, and a name that
/// is absolute or has a ".." in its path does not open.
AAsset* AAssetManager_open(AAssetManager* manager, const char* name, int mode);
off_t AAsset_getLength(AAsset* asset);
/// Returns the number of bytes read, 0 at the end, or a negative number on an error.
int AAsset_read(AAsset* asset, void* buffer, size_t count);
void AAsset_close(AAsset* asset);

/// Lists the files, not the folders, of a folder ("" is the top). A folder that does not exist gives an empty list.
AAssetDir* AAssetManager_openDir(AAssetManager* manager, const char* name);
/// Returns the next name, without its folder and in sorted order, or null after the last. The list owns the text.
const char* AAssetDir_getNextFileName(AAssetDir* list);
void AAssetDir_close(AAssetDir* list);
}
#pragma GCC visibility pop
