#pragma once

#include <optional>

#include "runtime/config/ccf_error.h"
#include "runtime/config/ccf_source.h"
#include "runtime/config/config_source.h"

/// Reads CCF, the engine's configuration text:
///
///     name = glow                 # a key is a name or an integer, followed by '=' or ':'
///     tint = { 1, 0.5, 0.25 }     // values without a key take the free integer keys from 1 up
///     code = [[ any text ]]       /* strings are "quoted", 'quoted', or long like this one */
class CConfigSourceCcf final : public CConfigSourceBase {
public:
    /// How many blocks may be open at once.
    static constexpr int kMaxNesting = 64;

    /// Ignores `encoding`: the text's byte-order mark decides. Returns 0.
    int LoadFromMem(const void* data, int length, int encoding) override;
    std::unique_ptr<CCPCell> GetData() override;
    /// Returns an `eCcfError`.
    int GetErrorCode(int* line, int* column) const override;

    /// Fills `node` from the loaded text: up to its end, or up to the closing brace if `node` has a parent.
    /// Returns an `eCcfError`.
    int Parse(CCPCell* node);

private:
    int m_error = kCcfOk;
    std::optional<CcfSrc> m_source;
};
