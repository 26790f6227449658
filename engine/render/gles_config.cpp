/*
 * Picks the EGL frame-buffer configuration for a scene, either by EGL's own choice in
 * AutomaticConfig or by a ranking. For the ranking, UsableConfigs reads the configurations and
 * drops those that cannot serve, BestConfigId sorts the rest and returns an id, and ConfigWithId
 * turns that id into a handle. UsableConfigs can return an empty list, which must not be passed on
 * to BestConfigId.
 */
#include "engine/render/gles_config.h"

#include <algorithm>
#include <utility>

#include "runtime/base/log.h"
#include "runtime/base/memory.h"
#include "runtime/env/entry_param.h"

// BestConfigId sets both flags before it sorts, and they must not change on that thread until the
// sort ends.
thread_local bool ska_gles_config::bNeedAA = false;
thread_local bool ska_gles_config::bNeedDepth = false;

namespace {

EGLint SurfaceTypeFor(const ska_entry_param& wanted) { return wanted.pbuffer ? EGL_PBUFFER_BIT : EGL_WINDOW_BIT; }

EGLConfig FirstMatch(EGLDisplay display, const EGLint* attributes) {
    EGLConfig config = nullptr;
    EGLint count = 0;
    // With room for one handle the count is 0 or 1, and a successful call that matches nothing
    // still gives null.
    return eglChooseConfig(display, attributes, &config, 1, &count) && count == 1 ? config : nullptr;
}

ska_gles_config ReadConfig(EGLDisplay display, EGLConfig handle) {
    const auto attribute = [&](EGLint name) {
        // Stays zero if the query fails, so a configuration whose renderable types cannot be read
        // is turned down later.
        EGLint value = 0;
        eglGetConfigAttrib(display, handle, name, &value);
        return value;
    };
    ska_gles_config config;
    config.id = attribute(EGL_CONFIG_ID);
    config.red = attribute(EGL_RED_SIZE);
    config.green = attribute(EGL_GREEN_SIZE);
    config.blue = attribute(EGL_BLUE_SIZE);
    config.alpha = attribute(EGL_ALPHA_SIZE);
    config.depth = attribute(EGL_DEPTH_SIZE);
    config.stencil = attribute(EGL_STENCIL_SIZE);
    config.samples = attribute(EGL_SAMPLES);
    config.surfaceTypes = attribute(EGL_SURFACE_TYPE);
    config.caveat = attribute(EGL_CONFIG_CAVEAT);
    config.colorBufferType = attribute(EGL_COLOR_BUFFER_TYPE);
    config.renderableTypes = attribute(EGL_RENDERABLE_TYPE);
    config.colorSize = config.red + config.green + config.blue;
    return config;
}

bool Reject(const char* reason) {
    KaLog(kLogWarning, "%s", reason);
    return false;
}

bool IsUsable(const ska_gles_config& config, const ska_entry_param& wanted) {
    if (config.caveat == EGL_SLOW_CONFIG) return Reject("KILLED BY SLOW.");
    if (config.colorBufferType != EGL_RGB_BUFFER) return Reject("KILLED BY LUMI.");

    KaLog(kLogWarning, "KE_GR:CHO_ID[%d] RGBA=[%d%d%d%d] DEP=[%d] AA=[%d] STEC=[%d] ST=[%d]", config.id, config.red,
          config.green, config.blue, config.alpha, config.depth, config.samples, config.stencil, config.surfaceTypes);
    if (!(config.renderableTypes & EGL_OPENGL_ES2_BIT)) {
        KaLog(kLogWarning, "KILLED BY ES2 %d", config.renderableTypes);
        return false;
    }
    // Only a missing stencil counts against a configuration; a surplus one passes. A lack of depth
    // or samples is not refused here but weighed in BestConfigId.
    if (config.stencil == 0 && wanted.stencilBits != 0) return Reject("KILLED BY Stencil");
    if (!(config.surfaceTypes & SurfaceTypeFor(wanted))) {
        return Reject(wanted.pbuffer ? "KILLED BY PB." : "KILLED BY WndBit.");
    }
    // Unlike stencil, alpha has to match in both directions: present when wanted, absent when not.
    if (config.alpha != 0 && !wanted.HasAlpha()) return Reject("KILLED BY RGBA");
    if (config.alpha == 0 && wanted.HasAlpha()) return Reject("KILLED BY RGB");
    return true;
}

/// The index of the first one with the wanted colour size that passes the chosen checks, or -1.
int _FindGlesConfig(const std::vector<ska_gles_config>& ranked, const ska_entry_param& wanted, bool checkAA,
                    bool checkDepth) {
    const auto found = std::find_if(ranked.begin(), ranked.end(), [&](const ska_gles_config& config) {
        return config.colorSize == wanted.colorBits && (!checkAA || (config.samples != 0) == (wanted.aaLevel != 0)) &&
               (!checkDepth || (config.depth != 0) == (wanted.depthBits != 0));
    });
    return found == ranked.end() ? -1 : static_cast<int>(found - ranked.begin());
}

}  // namespace

bool ska_gles_config::operator<(const ska_gles_config& other) const {
    // The test for inequality has to come first. With bNeedAA false, two equal counts would give
    // false == false, so each would sort before the other and break the strict order that the sort
    // relies on. For 0 against 4 samples the same comparison rightly puts 0 first.
    if (samples != other.samples) return (samples > other.samples) == bNeedAA;
    if (depth != other.depth) return (depth > other.depth) == bNeedDepth;
    if (green != other.green) return green < other.green;
    return stencil > other.stencil;
}

EGLConfig AutomaticConfig(EGLDisplay display, const ska_entry_param& wanted) {
    constexpr EGLint kSamplesByLevel[] = {0, 4, 16};  // Higher levels leave the choice to EGL.

    std::vector<EGLint> attributes;
    const auto ask = [&](EGLint name, EGLint value) { attributes.insert(attributes.end(), {name, value}); };
    const int channels = wanted.ColorChannels();
    // Each channel takes four bits, red highest: 0x5650 asks for 5, 6, 5 and 0. Red is not masked,
    // so nothing may lie above bit 15.
    ask(EGL_RED_SIZE, channels >> 12);
    ask(EGL_GREEN_SIZE, channels >> 8 & 0xF);
    ask(EGL_BLUE_SIZE, channels >> 4 & 0xF);
    ask(EGL_ALPHA_SIZE, channels & 0xF);
    if (wanted.stencilBits != 0) ask(EGL_STENCIL_SIZE, wanted.stencilBits);
    ask(EGL_DEPTH_SIZE, wanted.depthBits);
    ask(EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT);
    ask(EGL_SURFACE_TYPE, SurfaceTypeFor(wanted));
    if (wanted.aaLevel < std::size(kSamplesByLevel)) {
        ask(EGL_SAMPLE_BUFFERS, wanted.aaLevel != 0);
        ask(EGL_SAMPLES, kSamplesByLevel[wanted.aaLevel]);
    }
    attributes.push_back(EGL_NONE);
    return FirstMatch(display, attributes.data());
}

std::vector<ska_gles_config> UsableConfigs(EGLDisplay display, const ska_entry_param& wanted) {
    EGLint count = 0;
    // This call only counts. The second one writes the handles and sets the count to the number
    // written, which bounds the loop.
    eglGetConfigs(display, nullptr, 0, &count);
    const KaBuffer<EGLConfig> handles = AllocateBuffer<EGLConfig>(count);
    if (!handles || !eglGetConfigs(display, handles.get(), count, &count)) {
        KaLog(kLogFatal, "KE_GR:eglGetConfigs failed\n");
        return {};
    }

    std::vector<ska_gles_config> usable;
    for (EGLint i = 0; i < count; ++i) {
        const ska_gles_config config = ReadConfig(display, handles[i]);
        if (IsUsable(config, wanted)) usable.push_back(config);
    }
    return usable;
}

EGLint BestConfigId(std::vector<ska_gles_config> configs, const ska_entry_param& wanted) {
    ska_gles_config::bNeedAA = wanted.aaLevel != 0;
    ska_gles_config::bNeedDepth = wanted.depthBits != 0;
    // Equals keep EGL's order, so a device always gives the same answer.
    std::stable_sort(configs.begin(), configs.end());

    // The demand for matching antialiasing is dropped first, then that for depth, and colour size
    // last, when the front of the list wins. Say 24 colour bits, antialiasing and depth are
    // wanted, and the list holds a 16-bit one with 4 samples, then a 24-bit one with none, both
    // with depth: the first search fails and the second finds index 1.
    int index = _FindGlesConfig(configs, wanted, true, true);
    if (index < 0) index = _FindGlesConfig(configs, wanted, false, true);
    if (index < 0) index = _FindGlesConfig(configs, wanted, false, false);
    return configs[std::max(index, 0)].id;
}

EGLConfig ConfigWithId(EGLDisplay display, EGLint id) {
    const EGLint attributes[] = {EGL_CONFIG_ID, id, EGL_NONE};
    return FirstMatch(display, attributes);
}
