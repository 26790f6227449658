#pragma once

#include <memory>

#include "runtime/config/config_cell.h"
#include "runtime/config/config_source.h"

enum eCfgPackFileType : int { kCfgFileCcf = 3 };

enum eCfgLoadResult { kCfgLoaded = 0, kCfgNothingToLoad = -1, kCfgMalformed = -8 };

/// Owns a configuration tree and the reader that builds it.
class CConfigPack {
public:
    /// Chooses the reader; an unknown type leaves the pack without one. Returns 0.
    int SetSourceType(eCfgPackFileType type);

    /// Replaces the tree. A `length` of 0 or less means a terminated text. Returns an `eCfgLoadResult`.
    int LoadFromMem(const void* data, int length, int encoding = 0);
    /// The tree, good until the next load. Null after a failed load and while there is no reader.
    CCPCell* GetRoot() const { return m_source ? m_root.get() : nullptr; }
    /// The reader's own code for the last load, and through the non-null outputs where it stopped.
    int GetLoadErrorCode(int* line, int* column) const { return m_source ? m_source->GetErrorCode(line, column) : 0; }

    /// These do nothing and return 0: no format has a writer, and files come through the file agents.
    int SetDestType(eCfgPackFileType) { return 0; }
    int LoadFromDisk(const char*, int) { return 0; }
    int SaveToDisk(const char*, int) { return 0; }
    int SaveToMem(void**, int*, int) { return 0; }

private:
    std::unique_ptr<CConfigSourceBase> m_source;
    std::unique_ptr<CCPCell> m_root;
};
