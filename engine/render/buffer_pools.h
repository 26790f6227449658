#pragma once

#include <array>
#include <vector>

#include "engine/render/texture.h"

class CKaResMng;

/// Colour textures of one size and format, to be borrowed for a frame. The pool never shrinks.
class CKaColorBuffer final : public CRefCounter {
public:
    CKaColorBuffer(CKaResMng* resources, int width, int height, int format)
        : m_resources(resources), m_width(width), m_height(height), m_format(format) {}

    /// Tells pools apart as long as their sides are below 4096.
    static uint32_t CountKey(uint32_t width, uint32_t height, uint32_t format) {
        return width | height << 12 | format << 24;
    }

    /// Lends `count` textures; those that cannot be made are null.
    int GetTxus(int count, CKaTexture** out);
    /// Takes textures back, ignoring any that it has not lent.
    int RetrieveTxus(int count, CKaTexture* const* textures);

private:
    struct Entry {
        Ref<CKaTexture> texture;
        bool lent;
    };

    CKaTexture* Lend();

    CKaResMng* m_resources;
    int m_width, m_height, m_format;
    std::vector<Entry> m_entries;
};

/// Borrows up to two textures of a pool (which may be null) for one scope.
class BorrowedTextures {
public:
    BorrowedTextures(CKaColorBuffer* pool, int count) : m_pool(pool) {
        if (m_pool) m_pool->GetTxus(count, m_textures.data());
    }
    ~BorrowedTextures() {
        if (m_pool) m_pool->RetrieveTxus(m_textures.size(), m_textures.data());
    }
    BorrowedTextures(const BorrowedTextures&) = delete;
    BorrowedTextures& operator=(const BorrowedTextures&) = delete;

    CKaTexture* operator[](int index) const { return m_textures[index]; }

private:
    CKaColorBuffer* m_pool;
    std::array<CKaTexture*, 2> m_textures{};
};

/// The 16-bit depth buffer that all off-screen targets of one size share.
class CKaDepthBuffer final : public CRefCounter {
public:
    CKaDepthBuffer(int width, int height);

    static uint32_t CountKey(uint32_t width, uint32_t height) { return width | height << 16; }

    GLuint GetName() const { return m_name; }

private:
    ~CKaDepthBuffer() override;

    GLuint m_name = 0;
};
