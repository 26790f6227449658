#pragma once

#include <array>
#include <vector>

#include "engine/render/texture.h"

/// Four channels, each a list of textures that are the frames of an animation. Channels are numbered 0 to 3.
class CDynaMaterial {
public:
    using Frames = std::vector<Ref<CKaTexture>>;

    explicit CDynaMaterial(CKaEnvi* envi) : m_envi(envi) {}

    /// Appends the picture `name`. If that holds question marks, it appends the frames 0 to `count` instead, whose
    /// numbers take their place (up to 9 for one, else 99); a missing frame leaves a null entry.
    int LoadChannelImage(int channel, const char* name, int count, int flags);
    /// Appends a texture with undefined pixels.
    int LoadNullImage(int channel, int width, int height, int format);
    int ClearChannel(int channel);
    const Frames& GetFrames(int channel) const { return m_frames[channel]; }

    void SetSpeed(int channel, float speed) { m_speeds[channel] = speed; }
    /// The channel's speed plus `step`, wrapped into its frames. Nothing is stored.
    float AddSpeed(int channel, float step) const;

    /// Nothing gives a dynamic material alpha.
    bool HasAlpha() const { return false; }

private:
    static constexpr int kChannels = 4;

    Ref<CKaTexture> LoadFrame(const char* name, int flags) const;

    CKaEnvi* m_envi;
    std::array<Frames, kChannels> m_frames;
    std::array<float, kChannels> m_speeds{};
};
