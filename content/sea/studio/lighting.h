#pragma once

#include <vector>

#include "content/sea/studio/model.h"

namespace sea {

/// The light of the still things, worked out ahead: soft shadows of the sun, and of the bright water all around.
class Lighting {
public:
    /// Both run from 0 in the dark to 1 on open, level ground.
    struct Exposure {
        float water, sun;
    };

    explicit Lighting(const Model& shadowCasters);

    Exposure At(Vec3 point, Vec3 normal) const;

    /// Multiplies the light into the colours of a model that stands at `place`, and stores in `extra.x` how much the
    /// caustics play on each vertex.
    Model Bake(Model model, const Frame& place = {}) const;

private:
    /// What a light that is infinitely far away sees first.
    class ShadowMap {
    public:
        ShadowMap(Vec3 toLight, int size);

        void Draw(const Model& model);
        bool Lights(Vec3 point, Vec3 normal) const;
        Vec3 ToLight() const { return m_frame.y; }

    private:
        /// Column, row, and height towards the light.
        Vec3 Project(Vec3 point) const;
        void DrawTriangle(Vec3 a, Vec3 b, Vec3 c);

        Frame m_frame;
        int m_size;
        std::vector<float> m_heights;
    };

    static float Gather(const std::vector<ShadowMap>& lights, Vec3 point, Vec3 normal);

    std::vector<ShadowMap> m_water, m_sun;
};

}  // namespace sea
