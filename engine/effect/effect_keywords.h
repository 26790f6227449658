#pragma once

// What the keywords of an effect description stand for.

/// The switches that a node's hint can turn on. Each becomes a #define at the top of both shaders.
enum eEffectDefines : unsigned {
    kDefineFog = 1,
    kDefineLight = 2,
    kDefineClipAlpha = 4,
    kDefineClipPlane = 8,
    kDefineZOutput = 16,
    kDefineSpecular = 32,
};

/// By bit of eEffectDefines.
inline constexpr const char* kDefineLines[] = {
    "#define D_FOG \r\n",   "#define D_LIGHT \r\n", "#define D_CLIPA \r\n",
    "#define D_CLIPP \r\n", "#define D_ZOUT \r\n",  "#define D_SPEC \r\n",
};

enum e_effect_type : int {
    kTypeUnknown = -1,
    kTypeNone = 0,
    kTypeInt1 = 1,
    kTypeInt2,
    kTypeInt3,
    kTypeInt4,
    kTypeFloat1 = 0x101,
    kTypeFloat2,
    kTypeFloat3,
    kTypeFloat4,
    kTypeMatrix2 = 0x202,
    kTypeMatrix3,
    kTypeMatrix4,
};

/// Where a uniform gets its value. Each kind of draw serves only some of these.
enum eUniformSource {
    kSourceUnknown = -1,
    kSourceWorldViewProj = 0,
    kSourceWorldView = 1,
    kSourceProj = 2,
    kSourceViewProj = 3,
    kSourceWorld = 4,
    kSourceView = 5,
    kSourceDiffuse = 12,
    kSourceReserved = 13,
    kSourceLightPositions = 16,
    kSourceLightColors = 17,
    kSourceSpecular = 18,
    kSourceSceneParam = 128,
    kSourcePostParam = 160,
    kSourceEmitterArrays = 256,
};

/// A run of sources that stand for the elements of one array.
struct SourceRange {
    int first, count;

    constexpr bool Contains(int source) const { return source >= first && source < first + count; }
    constexpr int IndexOf(int source) const { return source - first; }
};

constexpr SourceRange kMaterialSamplers = {8, 4};
/// Emitters and post-processes have no world or view matrix, and name their samplers by those sources instead.
constexpr SourceRange kScreenSamplers = {kSourceWorld, 3};
constexpr SourceRange kNodeSamplers = {384, 8};
constexpr SourceRange kNodeMatrices = {392, 16};
constexpr SourceRange kNodeVectors = {408, 64};
constexpr SourceRange kMaterialMatrices = {640, 16};
constexpr SourceRange kMaterialVectors = {656, 32};
