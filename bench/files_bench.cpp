/*
 * Times two of the engine's readers, one for an LZMA entry and one for a photo, each beside a loop
 * that calls liblzma or libjpeg directly on the same stored bytes. The direct loops use the
 * engine's records to find their input before the timing starts, so their timed part is
 * decompression plus the output buffer.
 */
#include <benchmark/benchmark.h>
#include <lzma.h>

#include "engine/render/image.h"
#include "engine/render/zaz_decoder.h"
#include "runtime/env/os_layer.h"
#include "runtime/files/pack_agent.h"

namespace {

/// One of the real packs.
class Pack {
public:
    explicit Pack(const char* name) {
        void* data;
        unsigned length;
        if (COSAndroid().GetFile(&data, &length, name) < 0) std::abort();
        bytes = {data, length};
        agent = std::make_unique<CFileAgentMem>(data, length, true);
    }

    // Views the same memory that the agent reads, so that BareLzma can reach the compressed stream
    // itself.
    ByteReader bytes;
    std::unique_ptr<CFileAgentMem> agent;
};

constexpr const char* kLzmaEntry = "bl._mf";
constexpr const char* kPhoto = "00.zaz";

void ReadLzmaEntry(benchmark::State& state) {
    const Pack pack("res.bin");
    for (auto _ : state) benchmark::DoNotOptimize(pack.agent->ReadFile(kLzmaEntry).bytes.get());
}
BENCHMARK(ReadLzmaEntry);

void BareLzma(benchmark::State& state) {
    const Pack pack("res.bin");
    const kapk_node01 entry = pack.agent->FindNode(kLzmaEntry).value().record;
    // The entry's value starts with the offset of the file's header, and the compressed stream
    // follows that header directly.
    const uint32_t offset = ByteReader(entry.value, sizeof(entry.value)).At<uint32_t>(0).value();
    const PackFileHeader header = pack.bytes.At<PackFileHeader>(offset).value();
    const uint8_t* stream = pack.bytes.Bytes(offset + sizeof(header), entry.dataSize);

    constexpr size_t kPropertiesSize = 5;
    const uint8_t* properties = pack.bytes.Bytes(offset + offsetof(PackFileHeader, lzmaModel), kPropertiesSize);
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(filters, nullptr, properties, kPropertiesSize) != LZMA_OK) std::abort();

    for (auto _ : state) {
        const auto content = AllocateBuffer<uint8_t>(header.unpackedSize);
        lzma_stream decoder = LZMA_STREAM_INIT;
        if (lzma_raw_decoder(&decoder, filters) != LZMA_OK) std::abort();
        decoder.next_in = stream;
        decoder.avail_in = entry.dataSize;
        decoder.next_out = content.get();
        decoder.avail_out = header.unpackedSize;
        // LZMA_STREAM_END is 1 and LZMA_OK is 0, so anything greater is a failure. A raw stream
        // need not carry an end mark, so the full output buffer is what shows that all was
        // decoded.
        if (lzma_code(&decoder, LZMA_RUN) > LZMA_STREAM_END || decoder.avail_out > 0) std::abort();
        lzma_end(&decoder);
    }
    // liblzma allocated these options with malloc, as it was given no allocator. Every pass reuses
    // them, so they go only after the loop.
    std::free(filters[0].options);
}
BENCHMARK(BareLzma);

void DecodePhoto(benchmark::State& state) {
    const FileData photo = Pack("res.bin").agent->ReadFile(kPhoto);
    for (auto _ : state) {
        if (CKaImage().Decode(photo.bytes.get(), photo.size, kImageZaz) < 0) std::abort();
    }
}
BENCHMARK(DecodePhoto);

void BareJpeg(benchmark::State& state) {
    const FileData photo = Pack("res.bin").agent->ReadFile(kPhoto);
    const ZazLevel level = ByteReader(photo.bytes.get(), photo.size).At<ZazLevel>(sizeof(ZazHeader)).value();
    const size_t stride = size_t{level.width} * level.channels;
    for (auto _ : state) {
        jpeg_error_mgr errors;
        jpeg_decompress_struct jpeg;
        jpeg.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, photo.bytes.get() + level.offset, level.length);
        jpeg_read_header(&jpeg, TRUE);
        jpeg_start_decompress(&jpeg);

        const auto pixels = AllocateBuffer<uint8_t>(stride * level.height);
        std::vector<JSAMPROW> rows(level.height);
        for (size_t row = 0; row < rows.size(); ++row) rows[row] = &pixels[row * stride];
        // libjpeg may return fewer rows than it is asked for, so this goes on from the first row
        // still missing.
        for (JDIMENSION done = 0; done < level.height;)
            done += jpeg_read_scanlines(&jpeg, &rows[done], level.height - done);
        jpeg_finish_decompress(&jpeg);
        jpeg_destroy_decompress(&jpeg);
    }
}
BENCHMARK(BareJpeg);

}  // namespace
