/*
 * Feeds lists of made-up configs to BestConfigId and checks which one it picks for given wishes.
 * No display is needed, since the ranking works on plain records. The cases fix the order of
 * importance: colour comes before depth, and depth before samples, unless several offers meet the
 * wish, when more samples beat more depth.
 */
#include <gtest/gtest.h>

#include "engine/render/gles_config.h"
#include "runtime/env/entry_param.h"

namespace {

struct Offer {
    int colorSize, depth, samples, stencil;
};

TEST(ConfigRanking, PicksTheClosestMatchAndOfThoseTheBest) {
    const struct {
        const char* why;
        int colorBits, depthBits, aaLevel;
        std::vector<Offer> offers;
        // The position in offers, which is also the id that each config gets below.
        int chosen;
    } cases[] = {
        {"more depth when some is wanted", 16, 16, 0, {{16, 16, 0, 0}, {16, 24, 0, 0}, {24, 16, 0, 0}}, 1},
        {"less depth when none is", 16, 0, 0, {{16, 24, 0, 0}, {16, 16, 0, 0}, {24, 0, 0, 0}}, 1},
        {"more samples before more depth", 24, 16, 3, {{24, 24, 0, 0}, {24, 24, 2, 0}, {24, 16, 4, 0}}, 2},
        {"fewer samples when none are wanted", 24, 16, 0, {{24, 24, 4, 0}, {24, 16, 2, 0}}, 1},
        {"depth matters more than samples", 24, 16, 1, {{24, 0, 4, 0}, {24, 16, 0, 0}}, 1},
        {"colour matters more than depth", 24, 16, 0, {{16, 16, 0, 0}, {24, 0, 0, 0}}, 1},
        {"more stencil", 24, 16, 0, {{24, 24, 0, 0}, {24, 24, 0, 8}}, 1},
        {"32 bits match nothing, so less green wins", 32, 16, 0, {{24, 16, 0, 8}, {12, 16, 0, 0}, {15, 16, 0, 0}}, 1},
    };
    for (const auto& c : cases) {
        ska_entry_param wanted;
        wanted.SetColorBit(c.colorBits);
        wanted.SetDepthBit(c.depthBits);
        wanted.SetAALevel(c.aaLevel);

        std::vector<ska_gles_config> configs;
        for (const Offer& offer : c.offers) {
            ska_gles_config config;
            config.id = static_cast<int>(configs.size());
            config.colorSize = offer.colorSize;
            // Spreads the bits over three components and rounds up: 16 gives 6, 24 gives 8, and 12
            // gives 4. In the last case the offers have 8, 4 and 5 bits of green, so the second
            // wins.
            config.green = (offer.colorSize + 2) / 3;
            config.depth = offer.depth;
            config.samples = offer.samples;
            config.stencil = offer.stencil;
            configs.push_back(config);
        }
        EXPECT_EQ(BestConfigId(configs, wanted), c.chosen) << c.why;
    }
}

}  // namespace
