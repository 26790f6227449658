#pragma once

#include "engine/render/texture.h"

// How the shared engine makes textures. Each library has its own definitions of these.

/// The flag words of the textures that the engine makes for itself.
struct BuiltInTextureFlags {
    int noise;   // the dither pattern
    int target;  // a render target's
    int pooled;  // a colour pool's
    int blank;   // a dynamic material's empty frame
};
extern const BuiltInTextureFlags kBuiltInTextureFlags;

/// A new, unregistered texture that holds `image`; null when that cannot be uploaded. `flags` are eTextureFlags.
Ref<CKaTexture> MakeTexture(CKaEnvi& envi, const CKaImage& image, int flags);

/// Gives a texture new storage with undefined pixels.
void ReallocateTexture(CKaTexture& texture, int width, int height, int format, int flags);
