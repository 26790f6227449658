/*
 * Paints weathered boards from layers of noise, stores the picture as the texture "wood" and
 * returns an opaque material that pairs it with the caustics' texture.
 */
#include "content/sea/wood.h"

#include "content/kit/noise.h"
#include "content/sea/studio/drawing.h"

namespace sea {
namespace {

Rgba PaintBoards(Vec2 uv) {
    constexpr float kBoardAspect = 10;
    const int board = FloorToInt(uv.y * kBoardsPerTile);
    const float across = Fract(uv.y * kBoardsPerTile);

    // The two counts after the coordinates match their scale, here 4 and 8, so that the tile's
    // edges meet; change them together.
    const float wander = 0.012f * TilingNoise(uv * Vec2{4, 8}, 4, 8, board);
    const float grain = TilingFbm(Vec2{uv.x * 3, (uv.y + wander) * 28}, 3, 28, 3, board + 10, 0.7f);
    const float stain = TilingFbm(uv * Vec2{9, 4}, 9, 4, 4, 20, 0.65f);

    // Each board has one butt joint, with a pair of nails to either side.
    const float fromJoint = std::abs(Fract(uv.x + 0.37f * board) - 0.5f) * kBoardAspect;
    // Folding both axes with abs turns one nail into four: across the board they sit at 0.3 and
    // 0.7.
    const float nail = Inside(Length(Vec2{fromJoint - 0.25f, std::abs(across - 0.5f) - 0.2f}) - 0.06f, 0.03f);
    const float seam = Smoothstep(0.13f, 0.02f, std::min({across, 1 - across, fromJoint + 0.04f}));

    const Vec3 wood = Mix(Grey(0.84f), Vec3{0.62f, 0.74f, 0.70f}, Smoothstep(0.1f, 0.6f, stain));
    return wood * ((1 + 0.26f * grain) * (1 - 0.62f * seam) * (1 - 0.5f * nail));
}

}  // namespace

MaterialDesc AddWood(PackWriter& pack) {
    AddTexture(pack, "wood", Picture::Paint(512, 256, PaintBoards), {3, 85});
    return Material(kEffectProp, kOpaque, {"wood", kCausticsTexture});
}

}  // namespace sea
