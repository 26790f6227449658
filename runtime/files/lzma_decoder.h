#pragma once

#include "runtime/files/file_agent.h"
#include "runtime/files/pack_format.h"

/// Unpacks the raw LZMA stream of a pack's file and puts four zero bytes after the content.
/// The bytes are null unless the stream ends cleanly at exactly the size that the header states. An end marker is
/// optional, and whatever follows the stream is ignored. liblzma reads no stream whose lc + lp is above 4.
FileData DecodeLzma(const PackFileHeader& header, const uint8_t* stream, size_t streamSize);
