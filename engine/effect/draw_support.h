#pragma once

#include <algorithm>

#include "engine/effect/effect.h"

// What the draws of an effect have in common.

/// A count of 0 sets nothing.
inline void SetUniform(GLint location, const skevec4* vectors, size_t count = 1) {
    if (count > 0) glUniform4fv(location, static_cast<GLsizei>(count), &vectors->x);
}

inline void SetUniform(GLint location, const skematrix* matrices, size_t count = 1) {
    if (count > 0) glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices->m);
}

inline void SetMatrixUniform(GLint location, const skematrix& matrix) { SetUniform(location, &matrix); }

/// Zeros, for as many of `count` elements as 1 KB holds.
template <class Value>
void SetZeroUniform(GLint location, size_t count) {
    static constexpr std::array<Value, 1024 / sizeof(Value)> kZeros{};
    SetUniform(location, kZeros.data(), std::min(count, kZeros.size()));
}

/// Up to `count` of the values from `first` on, or zeros if there are none.
template <class Value>
void SetArrayUniform(GLint location, const std::vector<Value>& values, size_t first, size_t count) {
    if (first >= values.size()) return SetZeroUniform<Value>(location, count);
    SetUniform(location, &values[first], std::min(count, values.size() - first));
}

/// A named parameter, as the ints or floats that the binding's type says.
void SetParameterUniform(GLint location, const s_effect2_uniform_unit& binding, const CKaParamMap& parameters);

/// Feeds attributes from client memory for one scope, and leaves no array enabled that points there.
class ClientArrays {
public:
    explicit ClientArrays(CKaGLRender& renderer);
    ~ClientArrays() { m_renderer.SetAttribArrays(0); }
    ClientArrays(const ClientArrays&) = delete;
    ClientArrays& operator=(const ClientArrays&) = delete;

    /// A stride of 0 means tightly packed.
    void Feed(int slot, int components, const void* floats, int stride = 0);

private:
    CKaGLRender& m_renderer;
    unsigned m_slots = 0;
};
