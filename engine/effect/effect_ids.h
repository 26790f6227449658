#pragma once

/// The effects that the engine itself draws with. Their descriptions are in content/effects.
enum eBuiltInEffect {
    kEffectPlain = 0,  // groups without a material, and debug boxes
    kEffectTextureQuad = -2045,
    kEffectNoiseQuad = -2047,
    kEffectParticles = -2048,
    kEffectRibbons = -2049,
    kEffectText = -2064,
    kEffectFade = 256,
    kEffectBloomExtract = 260,
    kEffectBloomBlurX = 261,
    kEffectBloomBlurY = 262,
    kEffectBloomCombine = 263,
};
