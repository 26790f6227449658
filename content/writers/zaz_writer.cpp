/*
 * Compresses pixels with libjpeg and assembles a container from a header, a table of levels and
 * their data. The Add methods all end in `AddLevel`, which appends the data to `m_data` and an
 * entry to `m_levels`, and they return the writer so that calls can be chained. `Finish` joins the
 * parts and turns the offsets into file positions without changing the writer.
 */
#include "content/writers/zaz_writer.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

J_COLOR_SPACE ColorSpaceOf(int channels) {
    assert(channels == 1 || channels == 3 || channels == 4);
    // libjpeg passes CMYK through untouched, which makes it a carrier for any four channels.
    return channels == 1 ? JCS_GRAYSCALE : channels == 3 ? JCS_RGB : JCS_CMYK;
}

}  // namespace

Bytes EncodeJpeg(const Bytes& pixels, int width, int height, int channels, int quality) {
    const size_t stride = static_cast<size_t>(width) * channels;
    assert(pixels.size() == stride * height);

    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal error, which is why no call below is
    // checked. It must be in place before the compressor is created, since that can already fail.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);

    unsigned char* encoded = nullptr;
    unsigned long length = 0;
    // Given a null buffer, libjpeg allocates and grows its own. The pointer and length are final
    // only after `jpeg_finish_compress`.
    jpeg_mem_dest(&jpeg, &encoded, &length);

    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = channels;
    jpeg.in_color_space = ColorSpaceOf(channels);
    // Derives its defaults from the input colour space, so that must be set first. Quality, coding
    // and sampling come afterwards, or they would be overwritten.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg.optimize_coding = TRUE;
    // Textures are magnified on screen, where subsampled colour shows as blocks.
    jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;

    jpeg_start_compress(&jpeg, TRUE);
    // `jpeg_write_scanlines` advances `next_scanline` itself. With 100 RGB pixels to a row, the
    // stride is 300 and row 2 starts at byte 600.
    while (jpeg.next_scanline < jpeg.image_height) {
        auto* row = const_cast<JSAMPROW>(&pixels[jpeg.next_scanline * stride]);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    Bytes file(encoded, encoded + length);
    // Destroying the compressor does not free the output buffer, which comes from `malloc`.
    std::free(encoded);
    return file;
}

ZazWriter& ZazWriter::AddJpeg(const Bytes& pixels, int width, int height, int channels, int quality) {
    const Bytes jpeg = EncodeJpeg(pixels, width, height, channels, quality);
    AddLevel(kZazJpeg, width, height, jpeg.data(), jpeg.size()).channels = static_cast<uint8_t>(channels);
    return *this;
}

ZazWriter& ZazWriter::AddRaw(const std::vector<uint16_t>& pixels, int width, int height, eZazRawKind kind) {
    assert(pixels.size() == static_cast<size_t>(width) * height);
    ZazLevel& level = AddLevel(kZazRaw, width, height, pixels.data(), pixels.size() * sizeof(uint16_t));
    level.rawKind = kind;
    // For raw levels this field holds the bytes per pixel, 2, and not a number of colour channels.
    level.channels = sizeof(uint16_t);
    return *this;
}

ZazWriter& ZazWriter::AddEtc1(const Bytes& blocks, int width, int height) {
    AddLevel(kZazEtc1, width, height, blocks.data(), blocks.size());
    return *this;
}

// The returned reference lasts until the next level is added, which may move the vector. Width and
// height are stored in 16 bits, so neither side may exceed 65535.
ZazLevel& ZazWriter::AddLevel(eZazCodec codec, int width, int height, const void* data, size_t length) {
    ZazLevel& level = m_levels.emplace_back();
    level.width = static_cast<uint16_t>(width);
    level.height = static_cast<uint16_t>(height);
    level.codec = codec;
    // Must be taken before the data is appended, while the size of `m_data` is still where this
    // level starts.
    level.offset = static_cast<uint32_t>(m_data.size());
    level.length = static_cast<uint32_t>(length);
    AppendArray(m_data, static_cast<const uint8_t*>(data), length);
    return level;
}

Bytes ZazWriter::Finish() const {
    ZazHeader header{};
    std::memcpy(header.magic, kZazMagic, sizeof(kZazMagic));
    // The shift binds tighter than the "or", so S takes the low bits and T the bits from
    // `kZazWrapTShift` up.
    header.wrap = static_cast<uint8_t>(m_wrapS | m_wrapT << kZazWrapTShift);
    header.levelCount = static_cast<uint8_t>(m_levels.size());

    Bytes file;
    Append(file, header);
    // Works on a copy, so the stored offsets stay relative and `Finish` can be called again. With
    // two levels, the data of the first starts after the header and two table entries.
    for (ZazLevel level : m_levels) {
        level.offset += static_cast<uint32_t>(sizeof(ZazHeader) + m_levels.size() * sizeof(ZazLevel));
        Append(file, level);
    }
    AppendArray(file, m_data);
    return file;
}
