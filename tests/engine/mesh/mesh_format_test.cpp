// The mesh format, against a file that no writer has touched.

#include <gmock/gmock.h>

#include <sstream>

#include "tests/engine/mesh/parsing.h"
#include "tests/math/near.h"
#include "tests/support/temp_folder.h"

namespace {

using testing::ElementsAre;

// Words are bytes in hexadecimal, 'text, or -n for that many zeros. A # starts a comment.
constexpr char kListing[] = R"(
'KTMF 24040000
'BASE 28000000  07 -39
'CMRA 40000000  01000000  00000000 -56
'LIGT 0c000000  -12
'MATL 7c000000  01000000
    -4 01000000 -8 0700 0100 -8 0300 -2           # name, effect, flags, blend mode
    ff008040 -16 01020304                         # colours
    0000803f 00000040 0000003f -12                # values
    02000000 ffffffff ffffffff ffffffff -24       # textures
'GEOS 14010000  01000000
    -12 36000000 02000000 02000000 00000000 -24 02000000   # streams, vertices, groups, skin, extra blocks
    04000000 09000000 -4                          # a block of unknown type
    08000000 01000000                             # bounds, whose size is not believed
    00004040  0000803f -8  -4 000080bf -4  -8 00000040
    -12 0000803f 00000040 00004040                # positions
    -12 -8 000080bf                               # normals
    -4 0a0b0c0d                                   # colours
    -8 0000003f 0000803f                          # texture coordinates 0
    -8 00000040 00008040                          # texture coordinates 1
    00000000 -4 03000000 -16  0000 0100 0100      # a group, after which nothing is aligned any more
    ffffffff -4 03000000 -16  0100 0000 0100
'VISC f0000000  02000000 0200 0100 -8
    -4 ffffffff ffffffff ffffffff -4 ffffffff 00000000 0000 -10
    -4 03000000 00000000 ffffffff -4 00000000 82001880 0500 -10   # name, parent, geometry, skin, flags, timeline
    00000040 00000040 00000040                    # scale
    0000803f 00000040 00004040                    # translation
    0200 0300 0100 0100 -8                        # visibility: two keys, with tangents and kinds
    00000000 0000803f  00002041 00000000  -16  0002 -2
    -4 02000000 0000003f 0100 ffff -16            # a split on y
    -4 00000000 01000000 0000 0000 -16            # a leaf
    01000000                                      # drawing list
'SEQU 2c000000  01000000  -8 04000000 01000000 00000040 00002041 -16
'SKIN 84000000  01000000
    01000000 -4 02000000 03000000 00000000 -28    # bones, vertices, influences, geometry
    0000803f -16 0000803f -16 0000803f -4 00008040 -8 0000803f
    0001 0080  0001 0040  0000 00c0               # bone, node, weight
    01 02 -2
'CSTR 30000000  05000000 14000000
    00000000 04000000 09000000 0b000000 0f000000
    'eye 00 'Skin 00 't 00 'fin 00 'swim 00
)";

// Turns the listing into bytes word by word. Hexadecimal pairs stand in the order of the file, so
// the little-endian length 0x424 is listed as 24040000. After a #, the rest of the line is read
// into `word` and thrown away.
Bytes HandWrittenFile() {
    Bytes file;
    std::istringstream listing(kListing);
    for (std::string word; listing >> word;) {
        if (word[0] == '#') {
            std::getline(listing, word);
        } else if (word[0] == '\'') {
            AppendArray(file, ToBytes(word.substr(1)));
        } else if (word[0] == '-') {
            AppendZeros(file, std::stoi(word.substr(1)));
        } else {
            for (size_t at = 0; at < word.size(); at += 2) file.push_back(std::stoi(word.substr(at, 2), nullptr, 16));
        }
    }
    return file;
}

std::vector<uint16_t> IndicesOf(const CkmPoly& group) {
    const uint16_t* first = group.indices.As<uint16_t>();
    return {first, first + group.indices.count};
}

// The order of the members matters: the log has to capture before the mesh is parsed, and the
// parse needs the bytes. All this happens during construction, so SetUp stops a test whose mesh
// did not come through.
class MeshFormat : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_mesh) << m_log.Text(); }

    LogCapture m_log;
    const Bytes m_file = HandWrittenFile();
    const Ref<CKaMesh> m_mesh = Parse(m_file);
};

TEST_F(MeshFormat, EveryChunkIsAsLongAsItSays) {
    // The header states 0x424, the length of the whole file. The log must have one line for each
    // of the nine chunks from BASE to CSTR, which a wrong chunk length would upset.
    EXPECT_EQ(m_file.size(), 0x424u);
    EXPECT_EQ(m_log.Count("KE_MP:Will Parse mesh."), 1);
    EXPECT_EQ(m_log.Count("KE_MP: Sect:"), 9);
    EXPECT_EQ(m_log.Count("KE_MP: Sect:GEOS,Len=276\n"), 1);
    EXPECT_EQ(m_log.Count("KE_PM:Parse mesh error!"), 0);
    EXPECT_EQ(m_log.Count("KE_PM:Parse Over."), 1);
    EXPECT_EQ(m_mesh->base.unused[0], 7);
}

TEST_F(MeshFormat, NamesComeFromTheStringTable) {
    // Records hold an index into the table: the material's is 1, "Skin", and the search ignores
    // case. "swim" is in the table too but belongs to the sequence, so no node answers to it.
    // Indices outside the table give an empty string.
    EXPECT_EQ(m_mesh->FindCamera("eye"), 0);
    EXPECT_EQ(m_mesh->FindMaterial("sKIN"), 0);
    EXPECT_EQ(m_mesh->FindNode("fin"), 1);
    EXPECT_EQ(m_mesh->FindSequence("swim"), 0);
    EXPECT_EQ(m_mesh->FindNode("swim"), -1);
    EXPECT_STREQ(m_mesh->GetStaticStr(2), "t");
    EXPECT_STREQ(m_mesh->GetStaticStr(-1), "");
    EXPECT_STREQ(m_mesh->GetStaticStr(5), "");
}

TEST_F(MeshFormat, Material) {
    const MeshMaterialRecord& material = m_mesh->materials.at(0).record;
    EXPECT_EQ(material.effect, 7);
    EXPECT_EQ(material.flags, 1);
    EXPECT_EQ(material.blendMode, 3);
    // The bytes ff008040 of the listing are 0x408000FF as a little-endian number.
    EXPECT_THAT(material.colors, ElementsAre(0x408000FFu, 0, 0, 0, 0, 0x04030201u));
    EXPECT_THAT(material.values, ElementsAre(1, 2, 0.5f));
    EXPECT_THAT(material.textures, ElementsAre(2, -1, -1, -1));
}

TEST_F(MeshFormat, Geometry) {
    const CkmGeo& geometry = m_mesh->geometries.at(0);
    EXPECT_TRUE(geometry.IsSkinned());
    EXPECT_TRUE(Near(geometry.bounds, {3, {1, 0, 0}, {0, -1, 0}, {0, 0, 2}}));
    // Entry 1 is compared in each stream because the listing fills entry 0 with zeros, which a
    // wrong offset could give as well.
    EXPECT_TRUE(Near(geometry.positions.As<skevec3>()[1], {1, 2, 3}));
    EXPECT_TRUE(Near(geometry.normals.As<skevec3>()[1], {0, 0, -1}));
    EXPECT_EQ(geometry.colors.As<uint32_t>()[1], 0x0D0C0B0Au);
    EXPECT_TRUE(Near(geometry.uv0.As<skevec2>()[1], {0.5f, 1}));
    EXPECT_TRUE(Near(geometry.uv1.As<skevec2>()[1], {2, 4}));

    ASSERT_EQ(geometry.groups.size(), 2u);
    EXPECT_EQ(geometry.groups[0].material, 0);
    // Three indices take 6 bytes, so the second group's record starts off a boundary of 4 bytes
    // and has to be read without relying on alignment.
    EXPECT_THAT(IndicesOf(geometry.groups[0]), ElementsAre(0, 1, 1));
    EXPECT_EQ(geometry.groups[1].material, -1);
    EXPECT_THAT(IndicesOf(geometry.groups[1]), ElementsAre(1, 0, 1));
}

TEST_F(MeshFormat, NodesAndTheirOrder) {
    const CkmNode& node = m_mesh->nodes.at(1);
    EXPECT_EQ(node.record.timeline, 5);
    EXPECT_EQ(node.BillboardKind(), 1) << "the flags' top bit is no part of the kind";
    EXPECT_EQ(m_mesh->GeometryOf(node), 0);
    // The scale takes (1, 0, 0) to (2, 0, 0), and the translation adds (1, 2, 3).
    EXPECT_TRUE(Near(KETransformPoint(node.Compose({}, nullptr, nullptr), {1, 0, 0}), {3, 2, 3}));
    EXPECT_THAT(node.visibilityTrack.times, ElementsAre(0, 10));
    EXPECT_THAT(node.visibilityTrack.values, ElementsAre(1, 0));
    EXPECT_THAT(node.visibilityTrack.kinds, ElementsAre(kTrackHold, kTrackEased));

    const auto& tree = m_mesh->bspTree.nodes;
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].kind, kBspSplitY);
    EXPECT_EQ(tree[0].split, 0.5f);
    EXPECT_THAT(tree[0].children, ElementsAre(1, -1));
    EXPECT_EQ(tree[1].node, 1);
    EXPECT_THAT(m_mesh->drawingList.nodes, ElementsAre(1));
}

TEST_F(MeshFormat, SequenceAndSkin) {
    const s_ckm_sequ& sequence = m_mesh->sequences.at(0);
    EXPECT_EQ(sequence.mode, kSequenceLoop);
    EXPECT_EQ(sequence.start, 2);
    EXPECT_EQ(sequence.end, 10);

    const CkmCtrlSkin& skin = m_mesh->skins.at(0);
    // The bone's translation of 4 stands in the fourth row of its matrix, so x becomes 1 + 4 = 5.
    EXPECT_TRUE(Near(KETransformPoint(skin.bones.at(0), {1, 1, 1}), {5, 1, 1}));
    EXPECT_THAT(skin.influenceCounts, ElementsAre(1, 2));
    // An influence names a joint, and the joint names the node, so the order of the joints does
    // not matter here. Weights are fractions of 65536: 0x8000 is 0.5 and 0x4000 is 0.25. The first
    // vertex keeps its single weight of 0.5, which is not scaled up to 1.
    std::vector<std::pair<int, float>> nodesAndWeights;
    for (const auto& influence : skin.influences) {
        nodesAndWeights.emplace_back(skin.joints.at(influence.joint).node, influence.weight);
    }
    EXPECT_THAT(nodesAndWeights, ElementsAre(std::pair(1, 0.5f), std::pair(1, 0.25f), std::pair(0, 0.75f)));
}

TEST_F(MeshFormat, AFileCutInsideAChunkIsRefusedAndLeaksNothing) {
    // The fixture's mesh is alive before and after, so an equal difference means that the refused
    // parses released what they had created.
    const unsigned liveBefore = uiRefInitCnt - uiRefExitCnt;
    // Starts after the 8 bytes of file header and goes from chunk to chunk by their stated
    // lengths. A cut leaves the chunk's own header whole and its payload at least one byte short.
    // Cuts inside LIGT are passed over.
    for (size_t start = 8; start < m_file.size();) {
        const auto chunk = *ByteReader(m_file.data(), m_file.size()).At<MeshChunkHeader>(start);
        const size_t payload = start + 8, end = payload + chunk.length;
        for (size_t cut = payload; cut < end && chunk.tag != MeshTag("LIGT"); ++cut) {
            EXPECT_FALSE(Parse(Bytes(m_file.begin(), m_file.begin() + cut))) << cut;
        }
        start = end;
    }
    EXPECT_EQ(uiRefInitCnt - uiRefExitCnt, liveBefore);
}

TEST_F(MeshFormat, LoadsFromDiskAsWell) {
    const TempFolder folder;
    folder.Write("fish.mf", m_file);
    CKaMeshLoader loader;
    Ref<CKaMesh> mesh;
    ASSERT_EQ(loader.ParseMeshFromFile((folder.Path() + "/fish.mf").c_str(), &mesh), 0);
    EXPECT_EQ(mesh->FindNode("fin"), 1);
    // The caller holds the sole reference; the loader keeps none.
    EXPECT_EQ(mesh->GetRefCount(), 1);

    EXPECT_EQ(loader.ParseMeshFromMem("FMTK\x08\0\0\0", 8, &mesh), -1);
    EXPECT_TRUE(mesh) << "a wrong magic leaves the output alone";
    // Unlike a wrong magic, a file that is not there clears the output, so the mesh that was held
    // until here is let go.
    EXPECT_EQ(loader.ParseMeshFromFile((folder.Path() + "/none.mf").c_str(), &mesh), -1);
    EXPECT_FALSE(mesh);
}

}  // namespace
