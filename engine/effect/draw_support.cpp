/*
 * Uploads one named parameter as a uniform, and feeds vertex attributes from client memory, where
 * the caller makes a ClientArrays, calls Feed for each slot, and draws while that object and the
 * fed memory are both alive.
 */
#include "engine/effect/draw_support.h"

void SetParameterUniform(GLint location, const s_effect2_uniform_unit& binding, const CKaParamMap& parameters) {
    const CParamUnit& value = binding.parameter.Read(parameters, binding.sourceName.c_str());
    const auto ints = value.As<std::array<GLint, 4>>();
    const auto floats = value.As<std::array<GLfloat, 4>>();
    // The binding's count plays no part, as one value is set; a matrix type or kTypeNone ends in
    // the default and sets nothing.
    switch (binding.type) {
        case kTypeInt1: return glUniform1i(location, ints[0]);
        case kTypeInt2: return glUniform2iv(location, 1, ints.data());
        case kTypeInt3: return glUniform3iv(location, 1, ints.data());
        case kTypeInt4: return glUniform4iv(location, 1, ints.data());
        case kTypeFloat1: return glUniform1fv(location, 1, floats.data());
        case kTypeFloat2: return glUniform2fv(location, 1, floats.data());
        case kTypeFloat3: return glUniform3fv(location, 1, floats.data());
        case kTypeFloat4: return glUniform4fv(location, 1, floats.data());
        default: return;
    }
}

ClientArrays::ClientArrays(CKaGLRender& renderer) : m_renderer(renderer) {
    // While a buffer is bound, GL takes an address for an offset into it.
    renderer.BindVertexBuffer(0);
    renderer.BindIndexBuffer(0);
    renderer.SetAttribArrays(0);
}

void ClientArrays::Feed(int slot, int components, const void* floats, int stride) {
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride, floats);
    // Feeding slot 0 and then slot 3 gives the masks 1 and 9, so earlier slots stay enabled.
    m_slots |= 1u << slot;
    m_renderer.SetAttribArrays(m_slots);
}
