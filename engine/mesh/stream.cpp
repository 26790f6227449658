/*
 * Describes, copies and frees the byte buffers that hold vertex and index streams.
 */
#include "engine/mesh/stream.h"

#include <cstring>

void SXBuffer::SetParam(int newType, int newStart, int newCount, int newStride, int newComponents) {
    type = newType;
    start = newStart;
    count = newCount;
    stride = newStride;
    components = newComponents;
}

void SXBuffer::Clone(const SXBuffer* source) {
    // Cloning onto itself would replace the buffer before its bytes were copied.
    if (source == this) return;
    SetParam(source->type, source->start, source->count, source->stride, source->components);
    // ByteSize() depends on the count and stride just set.
    data = source->data ? AllocateBuffer<uint8_t>(ByteSize()) : nullptr;
    if (data) std::memcpy(data.get(), source->data.get(), ByteSize());
}

void SXBuffer::Free(bool keepDescription) {
    data.reset();
    if (!keepDescription) SetParam(0, 0, 0, 0, components);
}
