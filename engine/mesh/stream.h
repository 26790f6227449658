#pragma once

#include "runtime/base/memory.h"

enum eVertexType { kVertexByte = 0, kVertexShort = 1, kVertexFloat = 2, kVertexFixed = 3 };
enum eIndexType { kIndex16 = 0, kIndex32 = 1 };

/// One stream of vertex values or indices, tightly packed.
struct SXBuffer {
    int start = 0;
    int count = 0;
    int16_t stride = 0;  // bytes per element
    int16_t type = 0;    // an eVertexType or eIndexType
    int16_t components = 1;
    KaBuffer<uint8_t> data;  // null when empty

    // Set by the renderer once the stream lies in a buffer object.
    unsigned glName = 0;
    size_t offset = 0;

    size_t ByteSize() const { return static_cast<size_t>(count) * stride; }

    template <class T>
    T* As() {
        return reinterpret_cast<T*>(data.get());
    }
    template <class T>
    const T* As() const {
        return reinterpret_cast<const T*>(data.get());
    }

    /// Describes the stream, leaving its data alone.
    void SetParam(int newType, int newStart, int newCount, int newStride, int newComponents);
    /// Copies description and data, but not the place in a buffer object. Without memory the copy has no data.
    void Clone(const SXBuffer* source);
    void Free(bool keepDescription);
};
