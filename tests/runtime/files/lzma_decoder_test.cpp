/*
 * Encodes content with liblzma, decodes it with DecodeLzma and compares the bytes. HeaderOf builds
 * the pack's file header and StreamOf the raw stream; both must get the same content and Packing
 * to fit together. DecodesHoweverItEnds then varies what follows the stream: an end marker or
 * none, and no padding, zeros or other bytes.
 */
#include "runtime/files/lzma_decoder.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <algorithm>
#include <random>

#include "content/writers/bytes.h"

namespace {

/// What a packer is free to choose.
struct Packing {
    uint32_t lc = 3, lp = 0, pb = 2;
    uint32_t dictionary = LZMA_DICT_SIZE_MIN;
};

/// Noise that repeats itself, so that every match reaches back exactly `period` bytes.
Bytes Repeating(size_t size, size_t period) {
    // The default seed makes the noise the same in every run. Size 5 with period 2 gives bytes a b
    // a b a.
    std::minstd_rand random;
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = i < period ? static_cast<uint8_t>(random()) : bytes[i - period];
    return bytes;
}

PackFileHeader HeaderOf(const Bytes& content, const Packing& packing) {
    PackFileHeader header{};
    header.unpackedSize = EndOffset(content);
    // One byte holds all three settings: the defaults lc 3, lp 0, pb 2 give (2 * 5 + 0) * 9 + 3 =
    // 93.
    header.lzmaModel = static_cast<uint8_t>((packing.pb * 5 + packing.lp) * 9 + packing.lc);
    std::memcpy(header.lzmaDictionary, &packing.dictionary, sizeof header.lzmaDictionary);
    return header;
}

Bytes StreamOf(const Bytes& content, const Packing& packing, bool endMarker) {
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.lc = packing.lc;
    options.lp = packing.lp;
    options.pb = packing.pb;
    // liblzma takes no dictionary below its minimum, but the header keeps the smaller value, and
    // the decoder has to cope with that.
    options.dict_size = std::max(packing.dictionary, LZMA_DICT_SIZE_MIN);
    options.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;

    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    // Noise does not shrink and even empty content yields a few bytes, hence the reserve.
    Bytes stream(2 * content.size() + 64);
    size_t length = 0;
    EXPECT_EQ(
        lzma_raw_buffer_encode(filters, nullptr, content.data(), content.size(), stream.data(), &length, stream.size()),
        LZMA_OK);
    stream.resize(length);
    return stream;
}

testing::AssertionResult DecodesHoweverItEnds(const Bytes& content, const Packing& packing) {
    for (const bool endMarker : {false, true}) {
        const Bytes stream = StreamOf(content, packing, endMarker);
        for (const Bytes& padding : {Bytes{}, Bytes(3, 0), Bytes(16, 0xCD)}) {
            Bytes payload = stream;
            AppendArray(payload, padding);
            // The length passed includes the padding, so the decoder cannot rely on the payload's
            // end to find the end of the stream.
            const FileData file = DecodeLzma(HeaderOf(content, packing), payload.data(), payload.size());
            if (!file.bytes || Bytes(&file.bytes[0], &file.bytes[file.size]) != content) {
                return testing::AssertionFailure() << "end marker " << endMarker << ", padding " << padding.size();
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(LzmaDecoder, ReadsEveryModelThatLiblzmaKnows) {
    const Bytes content = Repeating(5000, 701);
    for (uint32_t lc = 0; lc <= LZMA_LCLP_MAX; ++lc) {
        for (uint32_t lp = 0; lc + lp <= LZMA_LCLP_MAX; ++lp) {
            for (uint32_t pb = 0; pb <= LZMA_PB_MAX; ++pb) {
                EXPECT_TRUE(DecodesHoweverItEnds(content, {lc, lp, pb}))
                    << "lc " << lc << ", lp " << lp << ", pb " << pb;
            }
        }
    }
}

TEST(LzmaDecoder, ReadsContentThatEndsAnywhereInItsDictionary) {
    // 0 lies below the minimum and 5001 is no power of two. The sizes surround one full dictionary
    // and reach two: 8192 = 2 * 4096, 10,002 = 2 * 5001. A period of 5001 is out of reach for a
    // dictionary of 4096, which leaves plain noise.
    for (const uint32_t dictionary : {0, 4096, 5001, 1 << 16}) {
        Packing packing;
        packing.dictionary = dictionary;
        for (const size_t size : {0, 1, 4095, 4096, 4097, 5001, 8192, 10'002}) {
            for (const size_t period : {1, 4096, 5001}) {
                EXPECT_TRUE(DecodesHoweverItEnds(Repeating(size, period), packing))
                    << size << " bytes of period " << period << ", dictionary " << dictionary;
            }
        }
    }
}

TEST(LzmaDecoder, RefusesAModelBeyondLiblzma) {
    // The stream of no content is the same in every model.
    const Bytes stream = StreamOf({}, {}, false);
    EXPECT_NE(DecodeLzma(HeaderOf({}, {4, 0, 0}), stream.data(), stream.size()).bytes, nullptr);
    // lc + lp = 5 exceeds LZMA_LCLP_MAX, which is 4.
    EXPECT_EQ(DecodeLzma(HeaderOf({}, {4, 1, 0}), stream.data(), stream.size()).bytes, nullptr);
}

}  // namespace
