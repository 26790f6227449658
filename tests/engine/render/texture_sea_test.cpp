/*
 * Checks how pictures get their storage when sides are rounded up to powers of two, and which
 * pictures and calls are exempt from that. Textures come from images in memory or from files
 * written on the spot, and sizes, filters and texels are read back from GL. The later tests cover
 * writes into an existing texture, which must fit and match its format, and the loading of a file
 * by name, which reads it once and then hands out the same id.
 */
#include "content/writers/zaz_writer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using SeaTextures = RenderTest;

std::pair<int, int> SizeOf(const CKaTexture& texture) { return {texture.GetWidth(), texture.GetHeight()}; }

TEST_F(SeaTextures, APictureLiesInTheCornerOfATextureWithSidesThatArePowersOfTwo) {
    std::vector<Rgb> colors(size_t{5} * 3, kRed);
    // The last of the fifteen colours belongs at column 4, row 2. Finding it there in the 8 by 4
    // texture shows that the wider rows did not shift the picture.
    colors.back() = kBlue;
    const Ref<CKaTexture> texture = TextureOf(RgbImage(5, 3, colors));
    EXPECT_EQ(SizeOf(*texture), std::pair(8, 4));
    EXPECT_EQ(TexelOf(*texture, 0, 0), kRed);
    EXPECT_EQ(TexelOf(*texture, 4, 2), kBlue);
}

TEST_F(SeaTextures, StorageWithoutPixelsIsPaddedToo) {
    const int id = Resources().LoadTextureMem(nullptr, 30, 20, kFormatRGB565, kTextureLinear);
    EXPECT_EQ(SizeOf(*Resources().FindTexture(nullptr, id)), std::pair(32, 32));
}

TEST_F(SeaTextures, APaddedPictureKeepsOnlyItsFirstLevel) {
    const Ref<CKaImage> image = FlatImage(3, 3, kRed);
    // The green level would call for a mipmap filter. Since padding drops it, the trilinear flag
    // ends up as plain GL_LINEAR.
    image->Append(1, 1, ToBuffer(RgbPixels({kGreen})));
    const Ref<CKaTexture> texture = TextureOf(image, kTextureTrilinear);
    EXPECT_EQ(SizeOf(*texture), std::pair(4, 4));
    EXPECT_EQ(ParameterOf(*texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TexelOf(*texture, 1, 1), kRed);
}

TEST_F(SeaTextures, Etc1IsNeverPadded) {
    Bytes blocks;
    // A 12 by 3 picture needs three blocks of 8 bytes, and one padded to 16 by 4 would need four.
    // With the spare block the data is 32 bytes long, which is the length expected in the log.
    AppendArray(blocks, std::vector<uint64_t>{0x0000FF, 0x00FF00, 0xFF0000, 0});  // red, green, blue and a spare one
    AddFile("strip.zaz", ZazWriter().AddEtc1(blocks, 12, 3).Finish());
    CKaTexture& texture = *Resources().FindTexture(nullptr, Resources().LoadTexture("strip", kTextureNearest));

    EXPECT_EQ(SizeOf(texture), std::pair(12, 3));
    EXPECT_EQ(TexelOf(texture, 10, 2), kBlue);
    EXPECT_EQ(m_log.Count("KE_GR:CpTxImg[MIP  0]:fmt=36196,len=32"), 1);
    EXPECT_EQ(m_log.Count("KE_GR:TxImg"), 0);
}

TEST_F(SeaTextures, SetContentWritesAnImageThatFits) {
    const Ref<CKaTexture> texture = TextureOf(FlatImage(4, 4, kRed)), bystander = TextureOf(FlatImage(4, 4, kRed));
    const Ref<CKaImage> patch = RgbImage(1, 2, {kGreen, kBlue});
    // The patch is 1 wide and 2 high, so {4, 0} starts past the right edge and {0, 3} would need a
    // row 4. With INT_MAX, adding the patch's width would overflow an int, so a check written as
    // such a sum could let it through.
    for (const siPos place : {siPos{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {INT_MAX, 0}}) {
        EXPECT_EQ(texture->SetContent(patch.Get(), place.x, place.y), -2) << place.x << ' ' << place.y;
    }
    CKaImage other(kFormatRGB565), empty(kFormatRGB888);
    other.Append(1, 1, ToBuffer({0, 0}));
    // An image of another format, or one without any level, gives -1, which keeps it apart from
    // the -2 for a place that does not fit.
    EXPECT_EQ(texture->SetContent(&other, 0, 0), -1);
    EXPECT_EQ(texture->SetContent(&empty, 0, 0), -1);

    Renderer().BindTexture2D(0, GLNameOf(texture.Get()));
    // The bystander is bound last, so a write that went to the latest binding instead of the
    // texture's own would show up in its texel at (3, 3).
    Renderer().BindTexture2D(1, GLNameOf(bystander.Get()));
    // At row 2 the patch fills rows 2 and 3, which is the last place where it still fits.
    EXPECT_EQ(texture->SetContent(patch.Get(), 3, 2), 0);
    EXPECT_EQ(TexelOf(*texture, 3, 1), kRed);
    EXPECT_EQ(TexelOf(*texture, 3, 3), kBlue);
    EXPECT_EQ(TexelOf(*bystander, 3, 3), kRed);
}

TEST_F(SeaTextures, SetContentRefusesACompressedTexture) {
    Bytes block;
    Append(block, uint64_t{0x0000FF});  // red
    AddFile("block.zaz", ZazWriter().AddEtc1(block, 4, 4).Finish());
    CKaTexture& texture = *Resources().FindTexture(nullptr, Resources().LoadTexture("block", kTextureNearest));
    // The format reads the same as that of a plain RGB texture, so comparing formats is not enough
    // to refuse the write below.
    ASSERT_EQ(texture.GetFormat(), kFormatRGB888);

    EXPECT_EQ(texture.SetContent(FlatImage(1, 1, kGreen).Get(), 0, 0), -1);
    // GL reports an error for a plain write into ETC1 storage, so none may be pending after the
    // refusal.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_EQ(TexelOf(texture, 0, 0), kRed);

    // Resizing replaces the compressed storage with plain storage, after which the same kind of
    // write is accepted.
    EXPECT_EQ(texture.Resize(4, 4, kFormatRGB888), 0);
    EXPECT_EQ(texture.SetContent(FlatImage(4, 4, kGreen).Get(), 0, 0), 0);
    EXPECT_EQ(TexelOf(texture, 0, 0), kGreen);
}

TEST_F(SeaTextures, AResizeKeepsTheFilterAndDoesNotPad) {
    const Ref<CKaTexture> texture = TextureOf(FlatImage(1, 1, kRed), kTextureLinear);
    // As a picture, 5 by 3 would become 8 by 4; a resize takes the sides as given. The refused
    // resize after it must leave them alone.
    EXPECT_EQ(texture->Resize(5, 3, kFormatRGB565), 0);
    EXPECT_EQ(texture->Resize(8, 8, kFormatNone), -1);
    EXPECT_EQ(SizeOf(*texture), std::pair(5, 3));
    EXPECT_EQ(ParameterOf(*texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(SeaTextures, AFileIsReadOnceAndAMissingOneGivesZero) {
    // The failure must not be remembered under the name, for the same name has to load once the
    // file exists.
    EXPECT_EQ(Resources().LoadTexture("dot", 0), 0);
    EXPECT_EQ(m_log.Count("KE_RM:Image"), 0);

    AddFile("dot.zaz", ZazWriter().AddRaw({0}, 1, 1, kZazRaw565).Finish());
    const int id = Resources().LoadTexture("dot", 0);
    EXPECT_GT(id, 0);
    EXPECT_EQ(Resources().LoadTexture("dot", 0), id);
    EXPECT_EQ(m_log.Count("KE_RM:Will Load Txu: dot.zaz"), 1);
    EXPECT_EQ(m_log.Count("KE_RM:Image Load OK."), 1);
}

TEST_F(SeaTextures, TheNoiseIsNotFiltered) {
    EXPECT_EQ(ParameterOf(*Resources().FindTexture("noiseImage", 0), GL_TEXTURE_MAG_FILTER), GL_NEAREST);
}

}  // namespace
