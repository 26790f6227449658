/*
 * Fills the channels of an animated material with textures and works out positions within their
 * frames. A name with question marks expands into a numbered series, loaded through the
 * environment's resource manager. Loading appends, so a channel has to be cleared before its
 * frames can be replaced.
 */
#include "engine/scene/dynamic_material.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_factory.h"
#include "engine/scene/resource_manager.h"
#include "runtime/env/environment.h"

namespace {

constexpr int kLastOneDigitFrame = 9;
constexpr int kLastFrame = 99;

}  // namespace

Ref<CKaTexture> CDynaMaterial::LoadFrame(const char* name, int flags) const {
    CKaResMng& resources = *m_envi->GetResManager();
    return Ref<CKaTexture>::Share(resources.FindTexture(nullptr, resources.LoadTexture(name, flags)));
}

int CDynaMaterial::LoadChannelImage(int channel, const char* name, int count, int flags) {
    std::string numbered = name;
    const size_t first = numbered.find('?'), last = numbered.rfind('?');
    if (first == std::string::npos) {
        if (auto frame = LoadFrame(name, flags)) m_frames[channel].push_back(std::move(frame));
        return 0;
    }

    // The count is the last frame's number, not how many there are: 5 gives the six frames 0 to 5,
    // and a negative count gives none.
    const int lastFrame = std::min(count, first == last ? kLastOneDigitFrame : kLastFrame);
    for (int frame = 0; frame <= lastFrame; ++frame) {
        int digits = frame;
        for (size_t place = last + 1; place-- > first; digits /= 10) {
            numbered[place] = static_cast<char>('0' + digits % 10);
        }
        // A failed frame is kept as null so that the index stays equal to the frame number.
        m_frames[channel].push_back(LoadFrame(numbered.c_str(), flags));
    }
    return 0;
}

int CDynaMaterial::LoadNullImage(int channel, int width, int height, int format) {
    CKaImage blank(format);
    blank.Append(width, height, nullptr);
    m_frames[channel].push_back(MakeTexture(*m_envi, blank, kBuiltInTextureFlags.blank));
    return 0;
}

int CDynaMaterial::ClearChannel(int channel) {
    m_frames[channel].clear();
    return 0;
}

float CDynaMaterial::AddSpeed(int channel, float step) const {
    // This also keeps fmod from dividing by zero frames.
    if (m_frames[channel].size() < 2) return 0;

    const auto frames = static_cast<float>(m_frames[channel].size());
    float position = std::fmod(m_speeds[channel] + step, frames);
    // The result of fmod has the sign of its first argument: with 4 frames, -1.5 stays -1.5 and
    // becomes 2.5 here.
    if (position < 0) position += frames;
    return position < frames ? position : 0;  // a hair below zero rounds up to the end
}
