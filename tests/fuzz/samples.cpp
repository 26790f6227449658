/*
 * Builds the files that the fuzzers start from, by filling in small descriptions and passing them
 * to the content writers. The mesh helpers work in layers: a geometry and a node make a basic
 * mesh, to which a skin and a sorting tree can be added. They refer to materials, geometries and
 * nodes by index, so the order in which parts are appended matters. Effects come from a text
 * template instead. Nothing is cached, so each call builds its files again, and only EngineEffects
 * reads from the disk.
 */
#include "tests/fuzz/samples.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>

#include "content/writers/font_writer.h"
#include "content/writers/mesh_writer.h"
#include "content/writers/pack_writer.h"
#include "content/writers/zaz_writer.h"
#include "engine/render/render_state.h"

namespace {

Bytes Ramp(size_t length) {
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// --- Meshes

GeometryDesc Square(int32_t material) {
    GeometryDesc square;
    square.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Only the first triangle takes the given material; the second has material 0. Square(1)
    // therefore mixes the opaque and the translucent material of MeshOf in one geometry.
    square.groups = {{material, {0, 1, 2}}, {0, {0, 2, 3}}};
    return square;
}

GeometryDesc SquareWithAllStreams(int32_t material) {
    GeometryDesc square = Square(material);
    square.normals.assign(4, {0, 0, 1});
    square.colors.assign(4, 0xFF8040C0);
    square.uv0 = square.uv1 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    square.extraBlocks = {{2, Ramp(4)}};
    return square;
}

/// Has a segment of each kind.
TrackDesc Track(const std::vector<float>& from, const std::vector<float>& to) {
    TrackDesc track;
    track.keys = {{0, from}, {4, to}, {8, from}, {12, to}, {16, from}};
    track.kinds = {kTrackHold, kTrackLinear, kTrackEased, kTrackSpline, kTrackHold};
    // Two tangents for each key and component: 2 * 5 * 3 = 30 numbers for a vector, 40 for a
    // quaternion.
    track.tangents.assign(2 * track.keys.size() * from.size(), 0.5f);
    return track;
}

NodeDesc NodeWithAllParts() {
    NodeDesc node;
    node.name = "posed";
    node.geometry = 0;
    node.scalePivot = node.scaleOffset = node.rotationPivot = node.rotationOffset = node.translation = {0.1f, 0, 0};
    node.scale = {1, 2, 1};
    // Quaternions must have unit length: 0.6 * 0.6 + 0.8 * 0.8 = 1.
    node.orientation = node.rotation = {0, 0, 0.6f, 0.8f};
    return node;
}

NodeDesc NodeWithAllTracks() {
    NodeDesc node;
    node.geometry = 0;
    node.timeline = 1;
    node.scaleTrack = node.translationTrack = Track({1, 1, 1}, {2, 1, 0.5f});
    node.rotationTrack = Track({0, 0, 0, 1}, {0, 0.6f, 0, 0.8f});
    // The second key, at 30, lies beyond the end of both sequences, which stop at 16 and 9.
    node.visibilityTrack = TrackDesc{{{0, {1}}, {30, {0}}}, kTrackHold};
    return node;
}

/// One opaque and one translucent material.
MeshDesc MeshOf(const GeometryDesc& geometry, const NodeDesc& node) {
    MeshDesc mesh;
    mesh.materials.resize(2);
    mesh.materials[1].blendMode = kBlendAlpha;
    mesh.geometries = {geometry};
    // Node 0 is empty, so the given node has index 1. Skinned, WithTree and parent links count on
    // that.
    mesh.nodes = {{}, node};
    mesh.sequences = {{"loop", kSequenceLoop, 0, 16}, {"once", kSequenceOnce, 2, 9}};
    return mesh;
}

/// Adds a geometry that the nodes 0 and 1 deform, and a node that draws it.
MeshDesc Skinned(MeshDesc mesh, GeometryDesc geometry) {
    constexpr skematrix kBone = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    constexpr MeshInfluence kFirst = {0, 0, 0x8000}, kSecond = {1, 1, 0x8000};
    // The size is read before the geometry is appended, and so is the index that it will get. The
    // four lists belong to the corners of the square, which have two, one, no and one influence.
    mesh.skins = {
        {static_cast<int32_t>(mesh.geometries.size()), {kBone, kBone}, {{kFirst, kSecond}, {kFirst}, {}, {kSecond}}}};
    geometry.skin = 0;
    mesh.geometries.push_back(geometry);
    mesh.nodes.emplace_back().skin = 0;
    // Lists every node but the empty node 0. With four nodes that gives 1, 2, 3.
    mesh.drawingList.resize(mesh.nodes.size() - 1);
    std::iota(mesh.drawingList.begin(), mesh.drawingList.end(), 1);
    return mesh;
}

/// Orders the nodes 1 and 2.
MeshDesc WithTree(MeshDesc mesh) {
    // Children are indices into this list, while leaves name mesh nodes. Node 1 hangs from two
    // leaves, so a walk meets it twice. Node 2 must exist, which is why a mesh with one node of
    // its own goes through Skinned first.
    mesh.bspNodes = {
        {kBspSplitX, 0, 0.5f, {1, 2}}, {kBspLeaf, 1}, {kBspSplitZ, 0, 20, {3, 4}}, {kBspLeaf, 2}, {kBspLeaf, 1}};
    return mesh;
}

MeshDesc MeshWithEverything() {
    MeshDesc mesh = MeshOf(SquareWithAllStreams(1), NodeWithAllTracks());
    mesh.base.emplace();
    mesh.cameras = {"eye"};
    mesh.materials[0].name = "textured";
    mesh.materials[0].flags = kMaterialOneSided;
    // One name that the stage has, two patterns, of which the second can match its art/b.zaz, and
    // one name that is not there.
    mesh.materials[0].textures = {kSampleTextures[0], "?d", "art/*.zaz", "missing"};
    mesh.nodes.push_back(NodeWithAllParts());
    mesh.nodes.back().parent = 1;
    mesh.nodes.back().billboard = 1;
    return WithTree(Skinned(mesh, SquareWithAllStreams(1)));
}

// --- Effects

/// An effect whose uniforms take these five sources.
std::string EffectText(const std::array<std::string, 5>& sources) {
    std::string text = R"(shader = { 7 = { name = e vs = [[v]] fs = "f"
define = { 'fog', 'light', 'clip_alpha', 'clip_plane', 'zoutput', 'specular' }
attrib = { a0 = pos, a1 = nml, a2 = clr, a3 = uv0, a4 = uv1, a5 = tgt, a6 = cc_7 }
uniform = {
    m = { type = m4, src = $ } ms = { type = mtx4, n = 2, src = $ }
    v = { type = f4, src = $ } vs = { type = f4, n = 5, src = $ } s = { type = i1, src = $ }
    f3 = { type = f3, src = sc_FogColor } i2 = { type = i2, src = pp_Grey }
} } })";
    // Each source replaces the first $ that is left, so the order is m, ms, v, vs, s. A source
    // must not contain a $ itself, or the next one would land inside it.
    for (const std::string& source : sources) text.replace(text.find('$'), 1, source);
    return text;
}

// Widens each byte to one unit, which is right for ASCII only. Units are appended low byte first,
// so big-endian text needs the shift: 'a' becomes 0x6100 and is stored as 00 61.
Bytes ToUtf16(const std::string& ascii, bool bigEndian) {
    Bytes bytes = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
    for (const uint8_t letter : ascii) Append<uint16_t>(bytes, bigEndian ? letter << 8 : letter);
    return bytes;
}

}  // namespace

// One pack holds typed values at several depths; the other holds files, stored, compressed and
// empty.
std::vector<Bytes> SamplePacks() {
    PackWriter values, files;
    values.AddInt("int", -3);
    values.AddFloat("numbers/float", 1.5f);
    values.AddDouble("numbers/deep/double", 1e12);
    values.AddString("text", "words");
    files.AddFile("art/stored.bin", Ramp(20), kPackStored, 7);
    files.AddFile("art/packed.bin", ToBytes("again and again and again and again"), kPackLzma);
    files.AddFile("empty", {}, kPackLzma);
    return {values.Finish(), files.Finish()};
}

std::vector<Bytes> SampleEffects() {
    const std::string syntax = R"(# line
        // line
        /* block */ a : { 1, -2.5e3, 0x10; 'single', "double", [[long \] \65 ]], { b = c } -4 = .5 })";
    return {
        ToBytes(EffectText({"obj_wvp", "cu_m0", "obj_diffuse", "obj_lightpos", "obj_txu0"})),
        ToBytes(EffectText({"obj_wv", "mu_m1", "obj_specular", "obj_lightclr", "obj_txu3"})),
        ToBytes(EffectText({"obj_vp", "obj_p", "emt_16", "emt_0", "obj_w"})),
        ToBytes(EffectText({"cu_m0", "nu_m1", "cu_v0", "nu_v1", "cu_t0"})),
        ToBytes(EffectText({"obj_v", "rsv", "pp_BloomAdd", "mu_v0", "cu_x8"})),
        ToBytes(syntax),
        ToBytes("\xEF\xBB\xBF" + syntax + " d = '\u00E9\u20AC'"),
        ToUtf16(syntax, false),
        ToUtf16(syntax, true),
    };
}

std::vector<Bytes> SampleImages() {
    // Neither side is a multiple of 4, so the blocks of ETC1 overhang: 6 by 5 needs 2 * 2 blocks
    // of 8 bytes, the 32 bytes given below. The 2 by 2 and 1 by 1 levels take one block each.
    constexpr int kWidth = 6, kHeight = 5, kArea = kWidth * kHeight;
    std::vector<Bytes> images = {
        SampleTexture(),
        ZazWriter().AddEtc1(Ramp(32), kWidth, kHeight).Finish(),
        ZazWriter().AddEtc1(Ramp(8), 2, 2).AddEtc1(Ramp(8), 1, 1).Finish(),
        ZazWriter().AddJpeg(Ramp(12), 2, 2, 3).AddJpeg(Ramp(3), 1, 1, 3).Finish(),
    };
    // Each channel count comes both as a bare JPEG and inside a ZAZ.
    for (const int channels : {1, 3, 4}) {
        const Bytes pixels = Ramp(kArea * channels);
        images.push_back(EncodeJpeg(pixels, kWidth, kHeight, channels));
        images.push_back(ZazWriter(kZazClamp, kZazMirror).AddJpeg(pixels, kWidth, kHeight, channels).Finish());
    }
    for (const eZazRawKind kind : {kZazRaw4444, kZazRaw5551}) {
        images.push_back(ZazWriter().AddRaw(std::vector<uint16_t>(kArea, 0x1234), kWidth, kHeight, kind).Finish());
    }
    return images;
}

std::vector<Bytes> SampleMeshes() {
    return {
        WriteMesh(MeshWithEverything()),
        WriteMesh(MeshOf(Square(-1), NodeWithAllParts())),
        WriteMesh(MeshOf(Square(0), NodeWithAllTracks())),
        WriteMesh(WithTree(Skinned(MeshOf(Square(1), NodeWithAllParts()), Square(1)))),
    };
}

std::vector<Bytes> SampleFonts() {
    FontDesc font{kSampleFontName, 2, 2, {kSampleTextures[0], kSampleTextures[1], "missing"}};
    for (const uint16_t code : {0x41, 0x42, 0xE9, 0x20AC}) {
        // The page is the code modulo 3: 0x41 and 0xE9 fall on page 2, whose texture is missing,
        // and 0x42 and 0x20AC on page 0, which exists.
        font.glyphs.push_back({code, static_cast<uint16_t>(code % font.pages.size()), 1, -1, 3, {}, 0, 0, 2, 2});
    }
    return {WriteFont(font)};
}

Bytes SampleTexture() {
    // A full chain of levels, 2 by 2 and then 1 by 1.
    return ZazWriter().AddRaw({1, 2, 3, 4}, 2, 2, kZazRaw565).AddRaw({5}, 1, 1, kZazRaw565).Finish();
}

std::vector<Bytes> EngineEffects() {
    std::vector<Bytes> files;
    // The order of the files is unspecified, and a folder that cannot be opened throws.
    for (const auto& entry : std::filesystem::directory_iterator(TARN_EFFECTS_DIR)) {
        std::ifstream file(entry.path());
        files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return files;
}
