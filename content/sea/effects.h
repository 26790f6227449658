#pragma once

#include <cstdint>

#include "content/writers/pack_writer.h"

namespace sea {

/// One for each file in effects/.
enum eEffect : int16_t {
    kEffectBackdrop = 1,
    kEffectSand,
    kEffectProp,
    kEffectPlant,
    kEffectCreature,
    kEffectSilhouette,
    kEffectShoal,
    kEffectShaft,
    kEffectGlow,
    kEffectPlantDepth,
};

/// Adds "s/sea.ccf", made from the GLSL files in effects/.
///
/// A file holds both stages and tells them apart by `#ifdef VERTEX`. `#include "FILE"` is spliced in. A comment after
/// an attribute or a uniform begins with the engine's keyword for what feeds it. `COORD` is the best precision that
/// the fragment stage offers.
void AddEffects(PackWriter& pack);

}  // namespace sea
