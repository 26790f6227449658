#include "runtime/files/lzma_decoder.h"

#include <lzma.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kTerminatorSize = 4;
/// No stream expands further: the longest match, 273 bytes, costs at least 0.3 bits.
constexpr uint64_t kHighestRatio = 8192;

lzma_options_lzma OptionsOf(const PackFileHeader& header) {
    lzma_options_lzma options{};
    options.lc = header.lzmaModel % kLzmaLcValues;
    options.lp = header.lzmaModel / kLzmaLcValues % kLzmaLpValues;
    options.pb = header.lzmaModel / kLzmaLcValues / kLzmaLpValues;

    // No match reaches back past the start of the content, so a larger dictionary would only be a larger allocation.
    uint32_t dictionarySize;
    std::memcpy(&dictionarySize, header.lzmaDictionary, sizeof dictionarySize);
    options.dict_size = std::max<uint32_t>(std::min(dictionarySize, header.unpackedSize), LZMA_DICT_SIZE_MIN);

    // Told the size, the decoder checks the range coder's final state. That is the only checksum the format has.
    options.ext_size_low = header.unpackedSize;
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    return options;
}

}  // namespace

FileData DecodeLzma(const PackFileHeader& header, const uint8_t* stream, size_t streamSize) {
    if (header.unpackedSize > streamSize * kHighestRatio) return {};

    const uint64_t capacity = uint64_t{header.unpackedSize} + kTerminatorSize;
    KaBuffer<uint8_t> bytes = AllocateBuffer<uint8_t>(capacity);
    if (!bytes) return {};

    lzma_options_lzma options = OptionsOf(header);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream decoder = LZMA_STREAM_INIT;
    lzma_ret result = lzma_raw_decoder(&decoder, filters);
    decoder.next_in = stream;
    decoder.avail_in = streamSize;
    decoder.next_out = bytes.get();
    decoder.avail_out = static_cast<size_t>(capacity);
    while (result == LZMA_OK) result = lzma_code(&decoder, LZMA_FINISH);
    const bool complete = result == LZMA_STREAM_END && decoder.total_out == header.unpackedSize;
    lzma_end(&decoder);
    if (!complete) return {};

    std::memset(bytes.get() + header.unpackedSize, 0, kTerminatorSize);
    return {std::move(bytes), header.unpackedSize};
}
