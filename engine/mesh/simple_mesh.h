#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_state.h"
#include "runtime/base/ref_counter.h"

enum ePrimitive {
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleFan = 1,
    kPrimitiveTriangleStrip = 2,
    kPrimitiveLines = 3,
    kPrimitivePoints = 4,
};

/// The values of one vertex attribute, tightly packed.
struct CKaSimpleCnl {
    std::vector<float> values;
    int components = 0;
};

/// A mesh built in code, with its own effect and render state. Every index must lie within each channel that has
/// values.
class CKaSimpleMesh final : public CRefCounter {
public:
    void SetBlendMode(int mode) { blendMode = mode; }
    void SetCull(int mode) { cullMode = mode; }
    void SetDepthWrite(bool on) { depthWrite = on; }
    void SetDepthTest(bool on) { depthTest = on; }

    /// Drops the geometry and keeps the rest.
    void Reset() {
        indices.clear();
        channels.clear();
    }

    uint8_t blendMode = kBlendOff;
    uint8_t cullMode = kCullOff;
    bool depthWrite = true;
    bool depthTest = false;
    int effect = 0;
    int primitive = kPrimitiveTriangles;
    std::vector<uint16_t> indices;
    std::vector<CKaSimpleCnl> channels;  // channel i feeds attribute slot i
};
