#pragma once

enum eBlendMode { kBlendOff = 0, kBlendAlpha = 1, kBlendModulate = 2, kBlendAdditive = 3 };

/// Names the winding that stays visible. Meshes are wound counter-clockwise.
enum eCullMode { kCullOff = 0, kCullKeepClockwise = 1, kCullKeepCounterClockwise = 2 };

enum eClearFlags { kClearColor = 1, kClearDepth = 2, kClearStencil = 4 };

/// A viewport in pixels, from the lower left corner.
struct siRect {
    int x, width, y, height;
};

struct siPos {
    int x, y;
};

/// What has been drawn since the counters were last reset. The counts wrap around.
struct sStatistics {
    unsigned indices = 0;
    unsigned drawnGroups = 0;
    unsigned culledNodes = 0;
};
