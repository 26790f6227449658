/*
 * Supplies the answers of a source that holds nothing: moves succeed, listings add nothing and
 * value lookups fail with a zeroed or cleared output.
 */
#include "runtime/files/file_agent.h"

int CFileAgentBase::SetCurrPath(const char*) { return kFileOk; }

int CFileAgentBase::EnumItems(const char*, std::vector<std::string>&, int) { return 0; }

int CFileAgentBase::IsExist(const char*, int*, int) { return 0; }

int CFileAgentBase::GetInt(const char*, int* out) {
    Store(out, 0);
    return kFileFailed;
}

int CFileAgentBase::GetDouble(const char*, double* out) {
    Store(out, 0.0);
    return kFileFailed;
}

int CFileAgentBase::GetFloat(const char*, float* out) {
    Store(out, 0.0f);
    return kFileFailed;
}

int CFileAgentBase::GetString(const char*, std::string* out) {
    if (out) out->clear();
    return kFileFailed;
}

int CFileAgentBase::GetFile(const char*, void**, unsigned*, unsigned*) { return kFileFailed; }

// Calls the virtual GetFile, so derived agents need only override that one, and takes ownership of
// the buffer it returns.
FileData CFileAgentBase::ReadFile(const char* path) {
    void* data = nullptr;
    unsigned size = 0;
    if (GetFile(path, &data, &size, nullptr) != kFileOk) return {};
    return {KaBuffer<uint8_t>(static_cast<uint8_t*>(data)), size};
}

void CFileAgentBase::Deliver(FileData file, void** data, unsigned* size) {
    // With a null `data` the buffer stays in `file` and is freed on return, so a caller may ask
    // for the size alone.
    if (data) *data = file.bytes.release();
    Store(size, file.size);
}
