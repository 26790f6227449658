/*
 * Checks text from font file to pixels: a font is parsed, a node's string is laid out as triangles
 * sorted by page, and the drawn result is read back. A byte array written by hand fixes the format
 * and is the base of the damaged variants; later fonts come from the writer, which the first test
 * holds to those same bytes. Layout happens in an update, so a test that changes a node has to
 * update it or draw a still before the change shows.
 */
#include "content/writers/font_writer.h"
#include "engine/fx/text_node.h"
#include "tests/engine/fx/fx_fixture.h"
#include "tests/math/near.h"

namespace {

using testing::ElementsAre;

// clang-format off
const Bytes kFontByHand = {
    77, 0, 0, 0,  0, 0, 0, 0,  0, 1,  128, 0,  0, 0, 0, 0,  // 77 bytes; pages of 256 x 128
    0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,
    1, 0, 0, 0,  1, 0, 0, 0,                                // one glyph:
    0xE9, 0,  0, 0,  0xFE, 0xFF,  10, 0,  9, 0,  0, 0,      // U+00E9 on page 0, offset (-2, 10), advance 9
    16, 0,  32, 0,  8, 0,  12, 0,                           // 8 x 12 pixels at (16, 32)
    2, 0, 0, 0,  1, 0, 0, 0,  1, 'p',                       // one page
    3, 0, 0, 0,  2, 'f', 'n',                               // the name
};
// clang-format on
constexpr size_t kGlyphCountAt = 36, kPagesAt = 60, kPageCountAt = 64, kNameAt = 70, kNameLengthAt = 74;

// Works on a copy, so the shared constant stays whole. The type of `value` decides how many bytes
// are overwritten: a plain 2 replaces four, while a length of one byte has to be asked for as
// uint8_t.
template <class T>
Bytes With(Bytes file, size_t offset, T value) {
    Overwrite(file, offset, value);
    return file;
}

/// A glyph that shows a whole page as a square of 16 pixels, which is one unit of the camera's.
FontGlyph Block(uint16_t code, uint16_t page) { return {code, page, 0, 0, 16, {}, 0, 0, 16, 16}; }

class Text : public FxTest {
protected:
    int Load(const std::string& path, const Bytes& file) {
        AddFile(path, file);
        return Resources().LoadLetter(path.c_str());
    }

    /// A font whose letters from 'a' on each show one page.
    void LoadBlocks(const std::string& path, const char* name, const std::vector<std::string>& pages) {
        FontDesc font{name, 16, 16, pages};
        for (uint16_t page = 0; page < pages.size(); ++page) font.glyphs.push_back(Block('a' + page, page));
        ASSERT_EQ(Load(path, WriteFont(font)), 0);
    }

    /// A text whose top left corner the camera sees at (x, y).
    CKaNodeLetter* AddText(const char* font, const char* text, float x = 0, float y = 0) {
        auto* node = static_cast<CKaNodeLetter*>(m_scene->CreateLayeredMesh(nullptr, kLetterNode));
        EXPECT_NE(node->SetFont(font), nullptr) << font;
        node->SetString(text);
        node->SetTrans(OnCanvas(x, y));
        Update();
        return node;
    }

    // The camera's origin is the middle of the canvas, whose y runs from 0 at the top down to
    // -kSide: (0, 0) becomes (kSide / 2, -kSide / 2, 0).
    static CKEVec3 OnCanvas(float x, float y) {
        return {(x / kViewSide + 0.5f) * kSide, (y / kViewSide - 0.5f) * kSide, 0};
    }
};

// --- The file

TEST(FontWriter, WritesTheBytesThatAHandWould) {
    EXPECT_EQ(WriteFont({"fn", 256, 128, {"p"}, {{0xE9, 0, -2, 10, 9, {}, 16, 32, 8, 12}}}), kFontByHand);
}

TEST_F(Text, LaysAGlyphOutAsTwoTrianglesAtHalfItsSize) {
    ASSERT_EQ(Load("font", kFontByHand), 0);
    const std::vector<sLetterChar>& vertices = AddText("fn", "\xC3\xA9\xC3\xA9")->GetLayout().vertices;

    // Half of the offset (-2, 10) is (-1, 5), and y points up in the layout, so the top lies at -5
    // and the bottom, half of 12 pixels lower, at -11. Texture coordinates are pixels over page
    // size: 16 / 256 = 0.0625 on the left, (32 + 12) / 128 = 0.34375 at the bottom.
    const sLetterChar topLeft{-1, -5, 0.0625f, 0.25f}, topRight{3, -5, 0.09375f, 0.25f};
    const sLetterChar bottomLeft{-1, -11, 0.0625f, 0.34375f}, bottomRight{3, -11, 0.09375f, 0.34375f};
    ASSERT_EQ(vertices.size(), 12u);
    size_t index = 0;
    for (const sLetterChar& corner : {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft}) {
        EXPECT_TRUE(Near(vertices[index++], corner));
    }
    // The second glyph starts half an advance of 9 further on: 4.5 - 1 = 3.5.
    EXPECT_EQ(vertices[index].x, 3.5f);
}

TEST_F(Text, RefusesADamagedFontAndKeepsTheOneItHas) {
    ASSERT_EQ(Load("font", kFontByHand), 0);
    const CKaLetterTmpl* font = Resources().FindLetter("fn");

    const auto cutAt = [](size_t length) { return Bytes(kFontByHand.begin(), kFontByHand.begin() + length); };
    // The cuts fall inside the header of 32 bytes, a count, a glyph and a page's name, and before
    // the length of the font's name. The overwritten counts promise more than the file holds: two
    // glyphs would take 40 bytes from offset 40, where 37 are left.
    const Bytes damaged[] = {
        cutAt(0),
        cutAt(31),
        cutAt(kGlyphCountAt + 2),
        cutAt(kPagesAt - 1),
        cutAt(kNameAt - 1),
        cutAt(kNameLengthAt),
        With(kFontByHand, kGlyphCountAt, 2),
        With(kFontByHand, kGlyphCountAt, INT32_MAX),
        With(kFontByHand, kGlyphCountAt, 0x0CCCCCCD),  // times 20, this is 4 in 32 bits
        With(kFontByHand, kPageCountAt, INT32_MAX),
        With<uint8_t>(kFontByHand, kNameLengthAt, 3),
    };
    for (const Bytes& file : damaged) {
        const std::string path = "damaged" + std::to_string(&file - damaged);
        EXPECT_EQ(Load(path, file), -2) << path;
    }
    EXPECT_EQ(Resources().LoadLetter("absent"), -1);
    EXPECT_EQ(MakeRef<CKaLetterTmpl>()->Load(m_envi.GetFileAgent(kAgentMemory), "font"), -1);
    EXPECT_EQ(Resources().FindLetter("fn"), font);
}

TEST_F(Text, ReadsChunksUpToTheStatedLengthOrTheEndAndStepsOverEmptyOnes) {
    // With a stated length of 70 the reader stops before the name, so the font is left without
    // one. The explicit uint32_t keeps the write to four bytes, since kNameAt is a size_t.
    ASSERT_EQ(Load("short", With<uint32_t>(kFontByHand, 0, kNameAt)), 0);
    EXPECT_EQ(Resources().FindLetter("fn"), nullptr);
    EXPECT_NE(Resources().FindLetter(""), nullptr);

    Bytes filler;
    // Kind 99 is unknown, and the negative counts make chunks without entries. They go between the
    // real glyphs and the real pages, and both must survive them.
    AppendArray<int32_t>(filler, {99, kFontGlyphs, -1, kFontPages, INT32_MIN});
    Bytes file = With(kFontByHand, 0, UINT32_MAX);
    file.insert(file.begin() + kPagesAt, filler.begin(), filler.end());
    ASSERT_EQ(Load("long", file), 0);
    EXPECT_THAT(AddText("fn", "\xC3\xA9")->GetLayout().pageCounts, ElementsAre(1, 0));
}

TEST_F(Text, GivesFiniteCoordinatesForPagesWithoutSize) {
    ASSERT_EQ(Load("font", WriteFont({"flat", 0, 0, {"p"}, {Block('a', 0)}})), 0);
    const std::vector<sLetterChar>& vertices = AddText("flat", "a")->GetLayout().vertices;
    ASSERT_EQ(vertices.size(), 6u);
    for (const sLetterChar& vertex : vertices) EXPECT_TRUE(std::isfinite(vertex.u) && std::isfinite(vertex.v));
}

// --- Layout

TEST_F(Text, DecodesUtf8UpToACutSequence) {
    const auto node = MakeRef<CKaNodeLetter>();
    EXPECT_EQ(node->SetString("a\xC3\xA9\xE2\x82\xAC\xE2\x82"), 0);
    EXPECT_THAT(node->GetCodes(), ElementsAre('a', 0xE9, 0x20AC));
    EXPECT_EQ(node->SetFont("any"), nullptr) << "it has no scene";
}

TEST_F(Text, OrdersGlyphsByPageAndLeavesNoRoomForThoseThatItLacks) {
    // Of the two glyphs for 'a' the later one, on page 0, wins; 'x' names page 2, which the font
    // lacks. Neither '?' nor 'x' takes room, so "b?axb" becomes b at 0, a at 8 and b at 16.
    // Vertices are stored by page, which puts the a first.
    const std::vector<FontGlyph> glyphs = {Block('a', 1), Block('b', 1), Block('x', 2), Block('a', 0)};
    ASSERT_EQ(Load("font", WriteFont({"f", 16, 16, {"p0", "p1"}, glyphs})), 0);
    const TextLayout& layout = AddText("f", "b?axb")->GetLayout();

    EXPECT_THAT(layout.pageCounts, ElementsAre(1, 2, 0));
    ASSERT_EQ(layout.vertices.size(), 18u);
    EXPECT_THAT((std::array{layout.vertices[0].x, layout.vertices[6].x, layout.vertices[12].x}), ElementsAre(8, 0, 16));
}

// --- Drawing

TEST_F(Text, DrawsFromTwoPagesUprightAndBlended) {
    AddPicture("first.zaz", {kRed4444, kGreen4444, kBlue4444, kClear4444});
    AddPicture("second.zaz", 0x0F08);
    LoadBlocks("font", "f", {"first", "second"});
    AddMesh(SquareMesh(MeshColor(kRed), 3));
    // At scale 2 a letter is two units wide and high: the first b covers x from -3 to -1, the a
    // from -1 to 1, the last b from 1 to 3, all between y = 2 and y = 0.
    CKaNodeLetter* node = AddText("f", "bab", -3, 2);
    node->SetTransKind(kLayerAfterBlended);
    node->SetScale(2);

    DrawStill();
    // 0x0F08 is green with an alpha of 8 / 15. Over the red mesh that leaves 255 * 7 / 15 = 119 of
    // red and gives 255 * 8 / 15 = 136 of green.
    for (const float x : {-2, 2}) EXPECT_EQ(ColorAt(x, 1), (Rgb{119, 136, 0})) << x;
    EXPECT_EQ(ColorAt(0.5f, 1.5f), kGreen);
    EXPECT_EQ(ColorAt(-0.5f, 0.5f), kBlue);
    EXPECT_EQ(ColorAt(0.5f, 0.5f), kRed);
    for (const float y : {2.1f, -0.1f}) EXPECT_EQ(ColorAt(2, y), kRed) << y;
    EXPECT_THAT(CallsOfAFrame("glDrawArrays"),
                ElementsAre(GlCall("glDrawArrays", GL_TRIANGLES, 0, 6), GlCall("glDrawArrays", GL_TRIANGLES, 6, 12)));
}

TEST_F(Text, WritesDepthWhateverItsLayerSaysButOnlyWhereItHasInk) {
    // The left column is opaque and the right one clear. The mesh must not cover the green half
    // and must show through the clear one, although the layer asks for no depth writes.
    AddPicture("page.zaz", {kGreen4444, kClear4444, kGreen4444, kClear4444});
    LoadBlocks("font", "f", {"page"});
    AddMesh(SquareMesh(MeshColor(kRed), 3));
    AddText("f", "a")->SetLayerFlag(kLayerAllFlags, kLayerNoDepthWrite);

    DrawStill();
    EXPECT_EQ(ColorAt(0.2f, -0.5f), kGreen);
    EXPECT_EQ(ColorAt(0.8f, -0.5f), kRed);
}

TEST_F(Text, ShowsAMissingPageInItsOwnColourAndKeepsTheOthersInPlace) {
    AddPicture("second.zaz", kRed4444);
    // Letter 'a' falls on the page without a picture and takes the node's colour. Its six vertices
    // still count, or 'b' would be drawn from the wrong range.
    LoadBlocks("font", "f", {"missing", "second"});
    AddText("f", "ab")->colors[0] = {1, 0, 1, 1};

    DrawStill();
    EXPECT_EQ(ColorAt(0.5f, -0.5f), (Rgb{255, 0, 255}));
    EXPECT_EQ(ColorAt(1.5f, -0.5f), kRed);
}

TEST_F(Text, TakesEachFontsPagesFromItsOwnFolder) {
    AddPicture("page.zaz", kBlue4444);
    AddPicture("fonts/red/page.zaz", kRed4444);
    AddPicture("fonts/green/page.zaz", kGreen4444);
    LoadBlocks("fonts/red/font", "red", {"page"});
    LoadBlocks("fonts/green/font", "green", {"page"});
    EXPECT_EQ(m_envi.GetFileAgent(kAgentMemory)->IsExist("fonts", nullptr, kItemFolder), 1) << "back at the root";
    LoadBlocks("font", "blue", {"page"});
    AddText("red", "a", 0);
    AddText("green", "a", 1);
    AddText("blue", "a", 2);

    DrawStill();
    EXPECT_EQ(ColorAt(0.5f, -0.5f), kRed);
    EXPECT_EQ(ColorAt(1.5f, -0.5f), kGreen);
    EXPECT_EQ(ColorAt(2.5f, -0.5f), kBlue);
}

TEST_F(Text, KeepsAReplacedFontAndItsPagesUntilItIsGivenAnother) {
    AddPicture("red.zaz", kRed4444);
    AddPicture("green.zaz", kGreen4444);
    LoadBlocks("old", "f", {"missing", "red"});
    CKaNodeLetter* node = AddText("f", "b");
    // The new font has only 'a', on a green page. The node goes on with the old one, whose 'b' is
    // red, even though its name and its texture are gone from the resources.
    LoadBlocks("new", "f", {"green"});
    EXPECT_EQ(Resources().RemoveTexture("red.zaz", 0), 0);

    EXPECT_EQ(node->SetFont("unknown"), nullptr);
    node->SetString("ba");
    DrawStill();
    EXPECT_EQ(ColorAt(0.5f, -0.5f), kRed);

    // Until the next update, the glyphs are those of the font that they were laid out in.
    EXPECT_EQ(node->SetFont("f"), Resources().FindLetter("f"));
    m_pass->RenderDirect();
    EXPECT_EQ(ColorAt(0.5f, -0.5f), kRed);
    DrawStill();
    // The new font lacks 'b', which takes no room, so 'a' moves to the front and its former place
    // is empty.
    EXPECT_EQ(ColorAt(0.5f, -0.5f), kGreen);
    EXPECT_EQ(ColorAt(1.5f, -0.5f), kBlack);
}

TEST_F(Text, MovesWithItsAnimator) {
    LoadBlocks("font", "f", {"missing"});
    CKaIntplTrans* motion = AddText("f", "a")->GetAnimator().GetIntpTrans(true);
    const CKEVec3 from = OnCanvas(0, 0), to = OnCanvas(4, 4);
    motion->SetValueF3(0, &from.x, nullptr);
    motion->SetValueF3(2, &to.x, nullptr);
    // Halfway between the keys at 0 and 2 the corner is at (2, 2), so the letter covers (2.5, 1.5)
    // and has left its first place.
    motion->Go(1);

    DrawFrame(1);
    EXPECT_EQ(ColorAt(2.5f, 1.5f), kWhite);
    EXPECT_EQ(ColorAt(0.5f, -0.5f), kBlack);
}

TEST_F(Text, DrawsNothingWithoutAFontOrWithoutGlyphs) {
    LoadBlocks("font", "f", {"missing"});
    AddText("f", "a")->SetString("");
    static_cast<CKaNodeLetter*>(m_scene->CreateLayeredMesh(nullptr, kLetterNode))->SetString("a");

    GlSpy spy;
    DrawStill();
    EXPECT_EQ(spy.Count("glDrawArrays"), 0);
    EXPECT_EQ(spy.Count("glUseProgram"), 1) << "the mesh's";
}

}  // namespace
