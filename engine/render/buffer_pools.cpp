/*
 * Keeps colour textures of one size and format for reuse, and owns a depth renderbuffer. Lend
 * hands out an idle texture or creates one; RetrieveTxus only marks textures idle, so the pool
 * keeps them for the next loan.
 */
#include "engine/render/buffer_pools.h"

#include <algorithm>
#include <utility>

#include "engine/render/texture_factory.h"
#include "engine/scene/resource_manager.h"

CKaTexture* CKaColorBuffer::Lend() {
    for (Entry& entry : m_entries) {
        // Marks the entry as lent either way, which changes nothing for one that already was.
        if (!std::exchange(entry.lent, true)) return entry.texture.Get();
    }
    const int id = m_resources->LoadTextureMem(nullptr, m_width, m_height, m_format, kBuiltInTextureFlags.pooled);
    CKaTexture* texture = m_resources->FindTexture(nullptr, id);
    // A texture that could not be made is not pooled, and the caller gets the null.
    if (texture) m_entries.push_back({Ref<CKaTexture>::Share(texture), true});
    return texture;
}

int CKaColorBuffer::GetTxus(int count, CKaTexture** out) {
    std::generate_n(out, count, [this] { return Lend(); });
    return 0;
}

int CKaColorBuffer::RetrieveTxus(int count, CKaTexture* const* textures) {
    for (Entry& entry : m_entries) {
        if (std::find(textures, textures + count, entry.texture.Get()) != textures + count) entry.lent = false;
    }
    return 0;
}

CKaDepthBuffer::CKaDepthBuffer(int width, int height) {
    glGenRenderbuffers(1, &m_name);
    glBindRenderbuffer(GL_RENDERBUFFER, m_name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

CKaDepthBuffer::~CKaDepthBuffer() { glDeleteRenderbuffers(1, &m_name); }
