#pragma once

#include <EGL/egl.h>

#include <vector>

struct ska_entry_param;

/// What the ranking knows of one EGL frame-buffer configuration.
struct ska_gles_config {
    EGLint id = 0;
    EGLint red = 0, green = 0, blue = 0, alpha = 0;
    EGLint depth = 0, stencil = 0, samples = 0;
    EGLint surfaceTypes = 0, caveat = 0, colorBufferType = 0, renderableTypes = 0;
    EGLint colorSize = 0;  ///< Red + green + blue: alpha does not count.

    /// They steer `operator<`. Each thread has its own, since scenes may start side by side.
    static thread_local bool bNeedAA, bNeedDepth;

    /// The better one first: by samples, then depth (more when needed, else fewer), then less green, then more stencil.
    bool operator<(const ska_gles_config& other) const;
};

/// EGL's own first choice for `wanted`; null when it has none.
EGLConfig AutomaticConfig(EGLDisplay display, const ska_entry_param& wanted);

/// The configurations that could serve `wanted` at all. Logs each one, and why it is turned down.
std::vector<ska_gles_config> UsableConfigs(EGLDisplay display, const ska_entry_param& wanted);

/// The id of the best-ranked among those that come closest to `wanted`. `configs` must not be empty.
EGLint BestConfigId(std::vector<ska_gles_config> configs, const ska_entry_param& wanted);

/// Null unless the id names exactly one configuration.
EGLConfig ConfigWithId(EGLDisplay display, EGLint id);
