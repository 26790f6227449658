#include "engine/render/jpeg_reader.h"

#include <jerror.h>

#include "runtime/base/memory.h"

// libjpeg reports an error by calling a function that must not return, so each method that enters it sets a landing
// place first, and keeps no local that has a destructor.

JpegReader::JpegReader() {
    m_jpeg.err = jpeg_std_error(&m_errors);
    m_jpeg.client_data = this;
    m_errors.error_exit = Fail;
    m_errors.emit_message = OnMessage;
}

JpegReader::~JpegReader() { jpeg_destroy_decompress(&m_jpeg); }

void JpegReader::Fail(j_common_ptr jpeg) { std::longjmp(static_cast<JpegReader*>(jpeg->client_data)->m_onFailure, 1); }

void JpegReader::OnMessage(j_common_ptr jpeg, int) {
    // Mere warnings to libjpeg, which would go on and make up the pixels that are lost.
    const int code = jpeg->err->msg_code;
    if (code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE) Fail(jpeg);
}

bool JpegReader::Open(const uint8_t* data, size_t length) {
    if (setjmp(m_onFailure)) return false;

    jpeg_create_decompress(&m_jpeg);
    m_jpeg.mem->max_memory_to_use = kMaxBufferSize;  // a progressive picture is buffered whole
    jpeg_mem_src(&m_jpeg, data, length);
    return jpeg_read_header(&m_jpeg, TRUE) == JPEG_HEADER_OK;
}

bool JpegReader::Decode(uint8_t* pixels) {
    if (setjmp(m_onFailure)) return false;

    jpeg_start_decompress(&m_jpeg);
    const size_t stride = size_t{m_jpeg.output_width} * m_jpeg.output_components;
    while (m_jpeg.output_scanline < m_jpeg.output_height) {
        JSAMPROW row = pixels + m_jpeg.output_scanline * stride;
        jpeg_read_scanlines(&m_jpeg, &row, 1);
    }
    jpeg_finish_decompress(&m_jpeg);
    return true;
}
