#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/memory.h"

/// An environment's file sources, in the order in which it asks them.
enum eFileAgentType : int { kAgentMemory, kAgentPack, kAgentFolder, kAgentNone };

/// What an item is, and in combination which items a call is interested in.
enum eItemMask { kItemFolder = 1, kItemFile = 2, kItemOther = 4, kItemAny = 7 };

enum eFileResult { kFileOk = 0, kFileFailed = -1, kFileNotAFolder = -2 };

/// A whole file. `bytes` is null when it could not be read, and has no terminator to count on.
struct FileData {
    KaBuffer<uint8_t> bytes;
    unsigned size = 0;
};

/// A source of files and values, used by one thread. This base is the source that has nothing.
///
/// Paths start at the current folder and may separate with '/' or '\'. Any output pointer may be null.
class CFileAgentBase {
public:
    CFileAgentBase() = default;
    CFileAgentBase(const CFileAgentBase&) = delete;
    CFileAgentBase& operator=(const CFileAgentBase&) = delete;
    virtual ~CFileAgentBase() = default;

    /// Moves to a folder, or to the root for a null or empty path. Returns an `eFileResult`; failure changes nothing.
    virtual int SetCurrPath(const char* path);
    /// The way from the root to the current folder. To come back later, move to the root and then to a copy of this.
    const std::string& GetCurrPath() const { return m_currPath; }

    /// Appends the items that match `pattern`, under names that `GetFile` accepts. Only the last component may hold
    /// wildcards, and its case matters. Returns the size of `out`.
    virtual int EnumItems(const char* pattern, std::vector<std::string>& out, int mask);
    /// 1 when the path names an item within `mask`, else 0. An item that is found stores its `eItemMask`.
    virtual int IsExist(const char* path, int* kindFlag, int mask);

    /// The typed values. Each returns kFileOk, or kFileFailed when there is no such item.
    virtual int GetInt(const char* path, int* out);
    virtual int GetDouble(const char* path, double* out);
    virtual int GetFloat(const char* path, float* out);
    virtual int GetString(const char* path, std::string* out);

    /// Reads a whole file into a buffer that the caller frees with `ka_free`. Returns kFileOk or kFileFailed.
    virtual int GetFile(const char* path, void** data, unsigned* size, unsigned* tag);
    /// `GetFile`, with the ownership in the type.
    FileData ReadFile(const char* path);

protected:
    /// Stores through an optional output.
    template <class T>
    static void Store(T* out, T value) {
        if (out) *out = value;
    }

    /// Hands a file to the caller of `GetFile`.
    static void Deliver(FileData file, void** data, unsigned* size);

    std::string m_currPath;
};
