// What the loader refuses, and what it lets pass.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

#include "tests/engine/mesh/parsing.h"
#include "tests/math/near.h"

namespace {

using testing::ElementsAre;

/// One of everything, with each index at the highest value that it may have.
MeshDesc SoundMesh() {
    // The tests change one thing in this mesh and watch the loader's answer, so it has to load as
    // it stands; the case "no change" checks that. Its counts set the limits that the cases step
    // over. The offsets in the patch tables hold for the file written from it, so a change here
    // can move them.
    MeshDesc mesh;
    mesh.cameras = {"eye"};
    mesh.materials.resize(2);
    mesh.sequences.resize(1);

    GeometryDesc& geometry = mesh.geometries.emplace_back();
    geometry.positions.resize(3);
    // Material 1 of two and vertex 2 of three are the last in range, so material 2 and vertex 3
    // are refused.
    geometry.groups = {{1, {0, 1, 2}}};
    geometry.skin = 0;
    // One bone, tied to node 2, and one influence list for each of the three positions. A fourth
    // list would be one more than the geometry has vertices.
    mesh.skins = {{0, {cIdenMtx}, {{{0, 2, 1}}, {}, {}}}};

    mesh.nodes.resize(3);
    // Two keys are needed, because the kind of the first is checked and the kind of the last is
    // not.
    mesh.nodes[0].scaleTrack = {{{0, {1, 1, 1}}, {1, {2, 2, 2}}}, kTrackSpline};
    // A parent has to come before its child. Node 2 may name node 1, but not itself, and node 1
    // may not name node 2.
    mesh.nodes[2].parent = 1;
    mesh.nodes[2].geometry = 0;
    // With one sequence in the mesh, 7 is accepted and 8 is refused.
    mesh.nodes[2].timeline = 7;
    // The root leads to a leaf, which names mesh node 2, and to a second split whose children are
    // left at their defaults. The two cycle cases point one of those children back at the root or
    // at the split itself.
    mesh.bspNodes = {{kBspSplitZ, 0, 0, {1, 2}}, {kBspLeaf, 2}, {kBspSplitX}};
    mesh.drawingList = {2};
    return mesh;
}

struct Change {
    const char* name;
    // A plain function pointer, so the lambdas in the tables can capture nothing.
    void (*apply)(MeshDesc&);

    // Builds a new mesh on each call, so that no change carries over to the next case. The
    // description goes through the writer and then the loader, whose refusal shows as a null mesh.
    bool Loads() const {
        MeshDesc mesh = SoundMesh();
        apply(mesh);
        return static_cast<bool>(Parse(mesh));
    }
};

TEST(MeshLoader, RefusesAnIndexOutOfRange) {
    const Change changes[] = {
        {"vertex", [](MeshDesc& m) { m.geometries[0].groups[0].indices[2] = 3; }},
        {"material", [](MeshDesc& m) { m.geometries[0].groups[0].material = 2; }},
        {"material 1 of none", [](MeshDesc& m) { m.materials.clear(); }},
        {"parent", [](MeshDesc& m) { m.nodes[2].parent = 3; }},
        {"parent itself", [](MeshDesc& m) { m.nodes[2].parent = 2; }},
        {"later parent", [](MeshDesc& m) { m.nodes[1].parent = 2; }},
        {"geometry", [](MeshDesc& m) { m.nodes[2].geometry = 1; }},
        {"timeline", [](MeshDesc& m) { m.nodes[2].timeline = 8; }},
        {"negative timeline", [](MeshDesc& m) { m.nodes[2].timeline = -1; }},
        {"skin's geometry", [](MeshDesc& m) { m.skins[0].geometry = 1; }},
        {"bone", [](MeshDesc& m) { m.skins[0].influences[0][0].bone = 1; }},
        {"bone's node", [](MeshDesc& m) { m.skins[0].influences[0][0].node = 3; }},
        {"skin larger than its geometry", [](MeshDesc& m) { m.skins[0].influences.resize(4); }},
        {"tree child", [](MeshDesc& m) { m.bspNodes[0].children[1] = 3; }},
        {"tree cycle through the root", [](MeshDesc& m) { m.bspNodes[2].children[0] = 0; }},
        {"tree cycle below the root", [](MeshDesc& m) { m.bspNodes[2].children[0] = 2; }},
        {"tree axis", [](MeshDesc& m) { m.bspNodes[0].kind = 4; }},
        {"tree leaf", [](MeshDesc& m) { m.bspNodes[1].node = 3; }},
        {"drawing list", [](MeshDesc& m) { m.drawingList[0] = 3; }},
        {"track components",
         [](MeshDesc& m) {
             // The key has four values where the keys of SoundMesh have three.
             m.nodes[0].scaleTrack = {{{0, {1, 1, 1, 1}}}, 0, {}, {}, 4};
         }},
        {"default kind", [](MeshDesc& m) { m.nodes[0].scaleTrack->defaultKind = 4; }},
        {"key's kind",
         [](MeshDesc& m) {
             // Kind 4 sits on the first of two keys, which has a key after it.
             m.nodes[0].scaleTrack->kinds = {4, 0};
         }},
    };
    // A refusal can come when part of the mesh is already built. The difference of the two
    // counters has to be the same afterwards, or something made on the way has stayed alive.
    const unsigned liveBefore = uiRefInitCnt - uiRefExitCnt;
    for (const Change& change : changes) EXPECT_FALSE(change.Loads()) << change.name;
    EXPECT_EQ(uiRefInitCnt - uiRefExitCnt, liveBefore);
}

TEST(MeshLoader, ToleratesWhatIsNeverFollowed) {
    // Several fields take -1 for "none", though the timeline does not, as the test above shows.
    // With no materials at all, material 0 passes and material 1 is refused.
    const Change changes[] = {
        {"no change", [](MeshDesc&) {}},
        {"nothing at all", [](MeshDesc& m) { m = {}; }},
        {"no material", [](MeshDesc& m) { m.geometries[0].groups[0].material = -1; }},
        {"material 0 of none", [](MeshDesc& m) { m.materials.clear(), m.geometries[0].groups[0].material = 0; }},
        {"no parent", [](MeshDesc& m) { m.nodes[2].parent = -1; }},
        {"the root's parent", [](MeshDesc& m) { m.nodes[0].parent = 99; }},
        {"missing skin", [](MeshDesc& m) { m.skins.clear(), m.nodes[1].skin = 5; }},
        {"skin without geometry", [](MeshDesc& m) { m.skins[0].geometry = -1; }},
        {"empty leaf", [](MeshDesc& m) { m.bspNodes[1].node = -1; }},
        {"empty drawing-list entry", [](MeshDesc& m) { m.drawingList[0] = -1; }},
        {"track without keys", [](MeshDesc& m) { m.nodes[0].scaleTrack = TrackDesc{}; }},
        {"kind of the last key",
         [](MeshDesc& m) {
             // Key 1 is the last and has no successor, so 9 passes here while 4 on key 0 is
             // refused.
             m.nodes[0].scaleTrack->kinds = {0, 9};
         }},
    };
    for (const Change& change : changes) EXPECT_TRUE(change.Loads()) << change.name;
}

/// A 32-bit field of the sound file, by its offset in a chunk's payload, and another value for it.
struct Patch {
    const char* name;
    std::string_view tag;
    size_t offset;
    uint32_t value;

    // Finds the chunk by the first place where its tag occurs in the file, steps over the chunk
    // header and overwrites four bytes there. The mesh is null if the loader refuses the result.
    Ref<CKaMesh> Load() const {
        Bytes file = WriteMesh(SoundMesh());
        const size_t chunk = std::search(file.begin(), file.end(), tag.begin(), tag.end()) - file.begin();
        Overwrite(file, chunk + sizeof(MeshChunkHeader) + offset, value);
        const LogCapture silence;
        return Parse(file);
    }
};

TEST(MeshLoader, RefusesACountThatTheFileCannotHold) {
    // The value 0 is only a placeholder that the loop below replaces. Offset 0 is the count at the
    // head of a chunk, and the larger offsets reach counts inside it.
    const Patch counts[] = {
        {"cameras", "CMRA", 0, 0},     {"materials", "MATL", 0, 0}, {"geometries", "GEOS", 0, 0},
        {"vertices", "GEOS", 20, 0},   {"groups", "GEOS", 24, 0},   {"extra blocks", "GEOS", 56, 0},
        {"indices", "GEOS", 152, 0},   {"nodes", "VISC", 0, 0},     {"sequences", "SEQU", 0, 0},
        {"skins", "SKIN", 0, 0},       {"bones", "SKIN", 4, 0},     {"skinned vertices", "SKIN", 12, 0},
        {"influences", "SKIN", 16, 0}, {"strings", "CSTR", 0, 0},   {"string bytes", "CSTR", 4, 0},
    };
    // Times any record's size, the second wraps to next to nothing in 32 bits.
    for (const uint32_t count : {1000u, 0x40000001u, 0x7FFFFFFFu}) {
        // Taken by value, because the table is const and the count is filled in here. For camera
        // records of 60 bytes, 0x40000001 * 60 leaves just 60 in 32 bits, which would seem to fit.
        for (Patch patch : counts) {
            patch.value = count;
            EXPECT_FALSE(patch.Load()) << count << ' ' << patch.name;
        }
    }
}

TEST(MeshLoader, RefusesOtherDamage) {
    // The field at offset 4 of VISC holds two 16-bit counts, the low one for tree nodes and the
    // high one for the drawing list. 0x00017FFF raises the first from 3 to 0x7FFF and keeps the
    // second at 1; 0xFFFF0003 keeps the 3 and makes the second -1. In CSTR, "eye" and its
    // terminator fill bytes 0 to 3, so offset 4 is past the end, and "eyes" overwrites the
    // terminator.
    const Patch patches[] = {
        {"negative vertex count", "GEOS", 20, 0xFFFFFFFF},
        {"negative index count", "GEOS", 152, 0xFFFFFFFF},
        {"tree nodes", "VISC", 4, 0x00017FFF},
        {"negative drawing-list length", "VISC", 4, 0xFFFF0003},
        {"keys", "VISC", 56, 0x0000FFFF},
        {"more influences used than given", "SKIN", 120, 0x00000101},
        {"string offset", "CSTR", 8, 4},
        {"string without terminator", "CSTR", 12, MeshTag("eyes")},
    };
    for (const Patch& patch : patches) EXPECT_FALSE(patch.Load()) << patch.name;
}

TEST(MeshLoader, ABadStringIndexNamesNothing) {
    // The first field of a camera record is the index of its name. Unlike a bad offset within the
    // string table, a bad index does not cost the whole mesh: the camera just cannot be found by
    // name.
    const Ref<CKaMesh> mesh = Patch{"", "CMRA", 4, 99}.Load();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->FindCamera("eye"), -1);
}

/// A chunk of blank records, whose header may lie about its length.
Bytes ListChunk(uint32_t tag, uint32_t count, size_t recordSize, int lengthError = 0) {
    Bytes payload;
    Append(payload, count);
    AppendZeros(payload, count * recordSize);
    Bytes chunk = WriteMeshChunk(tag, payload);
    // Writes the header again with the wrong length, while the payload keeps its true size. An
    // error of 6 on one material of 120 bytes gives 130 instead of 124.
    Overwrite(chunk, 0, MeshChunkHeader{tag, EndOffset(payload) + lengthError});
    return chunk;
}

TEST(MeshLoader, FindsItsWayFromChunkToChunk) {
    const auto materials = [](int count, int error) { return ListChunk(kChunkMaterials, count, 120, error); };
    // The loader can get past an unknown chunk only by the length in its header. Five bytes make
    // that length odd.
    const Bytes cameras = ListChunk(kChunkCameras, 2, 60), unknown = WriteMeshChunk(MeshTag("MORP"), Bytes(5, 0xFF));
    const struct {
        const char* name;
        std::vector<Bytes> chunks;
        int complaints;
    } cases[] = {
        {"unknown chunks", {materials(1, 0), unknown, cameras, unknown}, 0},
        {"a length too great", {materials(1, 6), cameras}, 1},
        {"a length too small", {materials(1, -20), cameras}, 1},
        {"a chunk twice", {materials(3, 0), cameras, materials(1, 0)}, 0},
        {"less than a header left", {materials(1, 0), cameras, Bytes(7, 0xFF)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        // Each case has to end with one material and two cameras. After a wrong length, the
        // cameras are found only if the loader goes on from where the records really end. Of two
        // material chunks the second replaces the first, giving 1 and not 3 or 4.
        const Ref<CKaMesh> mesh = Parse(WriteMeshFile(c.chunks));
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->materials.size(), 1u);
        EXPECT_EQ(mesh->cameras.size(), 2u);
        EXPECT_EQ(log.Count("KE_PM:Parse mesh error!"), c.complaints);
    }
}

TEST(MeshLoader, LogsADamagedTagOnOneWholeLine) {
    const struct {
        uint8_t tag[4];
        const char* line;
    } cases[] = {
        {{'L', 'I', 'G', 'T'}, "KE_MP: Sect:LIGT,Len=0\n"},
        {{'\n', 'L', '\0', 'T'}, "KE_MP: Sect:\\x0AL\\x00T,Len=0\n"},
        {{0x7F, 0xC3, ' ', '~'}, "KE_MP: Sect:\\x7F\\xC3 ~,Len=0\n"},
    };
    for (const auto& c : cases) {
        uint32_t tag;
        // Copying the bytes keeps their order in memory, which is the order in which the log has
        // to show them.
        std::memcpy(&tag, c.tag, sizeof(tag));
        const LogCapture log;
        EXPECT_TRUE(Parse(WriteMeshFile({WriteMeshChunk(tag, {})})));
        // Bytes from the space to the tilde appear as they are and others as \x with two digits. A
        // raw newline would split the line and a zero byte could end it early. The unknown chunk
        // itself does no harm, so the mesh still loads.
        EXPECT_EQ(log.Count(c.line), 1) << log.Text();
    }
}

TEST(MeshLoader, StopsAtTheLengthInTheHeader) {
    const LogCapture silence;
    Bytes file = WriteMeshFile({});
    // Appended after the file header was written, so the length there does not cover this chunk,
    // although the size given to the loader does.
    AppendArray(file, ListChunk(kChunkCameras, 1, 60));
    const Ref<CKaMesh> mesh = Parse(file);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->cameras.empty());
}

TEST(MeshLoader, FillsInWhatTheFileLeavesOut) {
    MeshDesc description = SoundMesh();
    // With no list in the file, the loader makes one of the nodes that have a geometry. Here these
    // are nodes 0 and 2.
    description.drawingList.clear();
    description.nodes[0].geometry = 0;
    description.nodes[1].skin = 0;
    description.geometries[0].hasBounds = false;

    const Ref<CKaMesh> mesh = Parse(description);
    EXPECT_THAT(mesh->drawingList.nodes, ElementsAre(0, 2)) << "a node with a skin alone is not listed";
    EXPECT_TRUE(Near(mesh->geometries[0].bounds, {1, {}, {}, {}}));
}

TEST(MeshLoader, OfTwoEqualNamesTheLaterIsFound) {
    MeshDesc mesh = SoundMesh();
    mesh.materials[0].name = "FIN";
    // Names are compared without regard to case, so "FIN" finds index 1 although index 0 has the
    // exact spelling.
    mesh.materials[1].name = "fin";
    EXPECT_EQ(Parse(mesh)->FindMaterial("FIN"), 1);
}

}  // namespace
