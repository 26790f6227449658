#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// It needs <cstdio> before it.
#include <jpeglib.h>

/// Decodes one JPEG in memory. Whatever libjpeg finds wrong becomes a false result, and nothing is printed.
class JpegReader {
public:
    JpegReader();
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    /// Reads the header. The data is borrowed until the reader dies.
    bool Open(const uint8_t* data, size_t length);

    int Width() const { return static_cast<int>(m_jpeg.image_width); }
    int Height() const { return static_cast<int>(m_jpeg.image_height); }
    int Components() const { return m_jpeg.num_components; }

    /// Fills `pixels` with Width() x Height() x Components() bytes, top row first. It succeeds only once.
    bool Decode(uint8_t* pixels);

private:
    [[noreturn]] static void Fail(j_common_ptr jpeg);
    static void OnMessage(j_common_ptr jpeg, int level);

    jpeg_decompress_struct m_jpeg{};
    jpeg_error_mgr m_errors{};
    std::jmp_buf m_onFailure{};
};
