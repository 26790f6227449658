#pragma once

#include "engine/render/image.h"

class CKaImageLoader {
public:
    /// Tells the eImageType of an encoded picture by its first bytes.
    static int ProbeImageType(const void* data, size_t length) { return _ProbeImageType(data, length); }

    /// Loads nothing: the image is new and empty.
    static Ref<CKaImage> LoadImage(const char*) { return MakeRef<CKaImage>(); }
};
