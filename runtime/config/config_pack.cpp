/*
 * Drops the old tree, then has the chosen reader load and parse the new text within one call.
 */
#include "runtime/config/config_pack.h"

#include <cstring>

#include "runtime/config/ccf_reader.h"

int CConfigPack::SetSourceType(eCfgPackFileType type) {
    m_source = type == kCfgFileCcf ? std::make_unique<CConfigSourceCcf>() : nullptr;
    return 0;
}

int CConfigPack::LoadFromMem(const void* data, int length, int encoding) {
    if (!m_source) return kCfgNothingToLoad;
    m_root.reset();
    if (!data) return kCfgNothingToLoad;
    if (length <= 0) length = static_cast<int>(std::strlen(static_cast<const char*>(data)));
    if (length <= 0) return kCfgNothingToLoad;

    const int result = m_source->LoadFromMem(data, length, encoding);
    // Parsing happens before returning because the reader only borrows the caller's data until
    // GetData is done.
    m_root = m_source->GetData();
    return m_root ? result : kCfgMalformed;
}
