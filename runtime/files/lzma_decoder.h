#pragma once

#include "runtime/files/file_agent.h"
#include "runtime/files/pack_format.h"

/// Unpacks the raw LZMA stream of a pack's file and puts four zero bytes after the content.
/// The bytes are null unless the stream ends cleanly at exactly the size that the header states.
FileData DecodeLzma(const PackFileHeader& header, const uint8_t* stream, size_t streamSize);
