#pragma once

#include "engine/render/image.h"

// The steps of an upload that both libraries share. Those that call GL act on the texture that is bound.

/// True if the driver takes a picture of that size and eImageFormat as mip level `glLevel`.
bool FitsTexture(int width, int height, int format, int glLevel = 0);

/// True if the image has levels (it is logged if not) and all of them fit, counted from `firstLevel`.
bool CanUpload(const CKaImage& image, int firstLevel = 0);

/// Defines a mip level; one without data gets storage only.
void UploadLevel(int glLevel, const ska_image_mips& level, int format);

/// Writes pixels into an existing mip level at (x, y). A level that is compressed or has no data is skipped.
void UploadRegion(int glLevel, int x, int y, const ska_image_mips& level, int format);

/// Sets the filters by index (0 nearest, 1 linear, 2 and 3 mipmapped if there are levels for it) and the wrap modes
/// by the image's hints.
void SetSampling(const CKaImage& image, int filterIndex);
