/*
 * Checks the way from picture data to pixels on the screen: decoding of each file encoding, alpha
 * masks, choice of mipmap level, row alignment, filters and wrap modes. Pictures are built in
 * memory, stored as files where the loader is involved, and then either drawn on a mesh or read
 * back texel by texel. The last tests cover refused input, which must leave neither a GL object
 * nor a registered name behind, and the renderer's record of bound textures, which must stay true
 * to GL.
 */
#include "content/writers/zaz_writer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using Textures = RenderTest;

constexpr int kPictureSide = 16;

/// A square picture whose quarters, in reading order, are filled with these.
template <class Pixel>
std::vector<Pixel> Quarters(const std::array<Pixel, 4>& fills, int side = kPictureSide) {
    std::vector<Pixel> pixels;
    for (int row = 0; row < side; ++row) {
        // Integer division from left to right makes row * 2 / side 0 in the upper half and 1 in
        // the lower. With side 16, row 9 and column 3 give 1 * 2 + 0, so the texel takes fills[2],
        // the lower left quarter.
        for (int column = 0; column < side; ++column) pixels.push_back(fills[row * 2 / side * 2 + column * 2 / side]);
    }
    return pixels;
}

// The fills must already be packed in the 16-bit layout that the kind calls for, as nothing here
// converts them.
Bytes RawZaz(eZazRawKind kind, const std::array<uint16_t, 4>& fills) {
    return ZazWriter().AddRaw(Quarters(fills), kPictureSide, kPictureSide, kind).Finish();
}

TEST_F(Textures, AMeshFromAPackShowsItsPictureInEachEncoding) {
    const Bytes rgb = RgbPixels(Quarters<Rgb>({kRed, kGreen, kBlue, kWhite}));
    // Both hold the same four quarters as rgb: rgba with four bytes for each texel, and blocks
    // with eight bytes for each 4 by 4 texels, which makes 16 / 4 = 4 blocks along a side.
    Bytes rgba, blocks;
    AppendArray(rgba, Quarters<uint32_t>({MeshColor(kRed), MeshColor(kGreen), MeshColor(kBlue), MeshColor(kWhite)}));
    // An ETC1 block of one colour holds that colour in its first three bytes.
    AppendArray(blocks, Quarters<uint64_t>({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}, kPictureSide / 4));

    // Each file must give the same screen. Opaque red, for instance, is 0xF800 in 565, 0xF00F in
    // 4444 and 0xF801 in 5551, the last two with their alpha in the lowest bits.
    const struct {
        std::string name, extension;
        Bytes file;
    } cases[] = {
        {"plain", ".jpg", EncodeJpeg(rgb, kPictureSide, kPictureSide, 3, 100)},
        {"jpeg", ".zaz", ZazWriter().AddJpeg(rgb, kPictureSide, kPictureSide, 3, 100).Finish()},
        {"jpeg4", ".zaz", ZazWriter().AddJpeg(rgba, kPictureSide, kPictureSide, 4, 100).Finish()},
        {"565", ".zaz", RawZaz(kZazRaw565, {0xF800, 0x07E0, 0x001F, 0xFFFF})},
        {"4444", ".zaz", RawZaz(kZazRaw4444, {0xF00F, 0x0F0F, 0x00FF, 0xFFFF})},
        {"5551", ".zaz", RawZaz(kZazRaw5551, {0xF801, 0x07C1, 0x003F, 0xFFFF})},
        {"etc1", ".zaz", ZazWriter().AddEtc1(blocks, kPictureSide, kPictureSide).Finish()},
    };
    for (const auto& c : cases) {
        AddFile(c.name + c.extension, c.file);
        MeshDesc mesh = SquareMesh(MeshColor(kWhite), 2);
        // The material names the picture without its extension, so the loader has to find the .jpg
        // or the .zaz by itself.
        mesh.materials[0].textures[0] = c.name;
        CKaNodeMesh* node = AddMesh(mesh);
        DrawFrame();
        // The first four points lie one in each quarter, in reading order. The fifth is off the
        // square and must show the background.
        EXPECT_THAT((std::array{ColorAt(-1, 1), ColorAt(1, 1), ColorAt(-1, -1), ColorAt(1, -1), ColorAt(3, 3)}),
                    testing::ElementsAre(kRed, kGreen, kBlue, kWhite, kBlack))
            << c.name;
        // Without this the next case would be drawn together with the squares of the earlier ones.
        Root().RemoveSonNode(node);
    }
}

TEST_F(Textures, AGreyJpegIsAnAlphaMask) {
    AddFile("mask.jpg", EncodeJpeg(Quarters<uint8_t>({0, 255, 128, 0}), kPictureSide, kPictureSide, 1, 100));
    MeshDesc mask = SquareMesh(MeshColor(kWhite), 2);
    mask.materials[0].textures[0] = "mask";
    mask.materials[0].blendMode = kBlendAlpha;
    // The mask is added first but has to be blended over the red square behind it, so the order of
    // adding must not decide the order of drawing.
    AddMesh(mask, {0, 0, 1});
    AddMesh(SquareMesh(MeshColor(kRed), 2));
    DrawFrame();
    EXPECT_EQ(ColorAt(-1, 1), kRed);
    EXPECT_EQ(ColorAt(1, 1), kBlack);
    // The mask's own colour comes out black, and a grey of 128 leaves 255 - 128 = 127 of the red
    // beneath.
    EXPECT_EQ(ColorAt(-1, -1), (Rgb{127, 0, 0}));
}

TEST_F(Textures, ASmallMeshSamplesASmallLevel) {
    ZazWriter picture;
    for (int side = kPictureSide; side > 0; side /= 2) {
        // Only the full 16 by 16 level is red; the levels of 8, 4, 2 and 1 are green, so the
        // colour on the screen tells which level was sampled.
        const uint16_t color = side == kPictureSide ? 0xF800 : 0x07E0;
        picture.AddRaw(std::vector<uint16_t>(static_cast<size_t>(side) * side, color), side, side, kZazRaw565);
    }
    AddFile("levels.zaz", picture.Finish());
    MeshDesc mesh = SquareMesh();
    mesh.materials[0].textures[0] = "levels";
    AddMesh(mesh, {-2, 0, 0})->SetScale(2);
    // This square is drawn at an eighth of the other's size. Pure green means that level 0 has no
    // share in the result, since a blend with it would add red.
    AddMesh(mesh, {2, 0, 0})->SetScale(0.25f);
    DrawFrame();
    EXPECT_EQ(ColorAt(-2, 0), kRed);
    EXPECT_EQ(ColorAt(2, 0), kGreen);
}

TEST_F(Textures, RowsOfOddWidthAreNotSkewed) {
    // A row of three texels takes 9 bytes in RGB888 and 6 in RGB565. Neither is a multiple of 4,
    // GL's default row alignment, under which rows would be read 12 and 8 bytes apart and the
    // colours in the second and third rows would slip.
    Bytes packed;
    AppendArray(packed, std::vector<uint16_t>{0, 0, 0, 0xF800, 0, 0, 0x07E0, 0, 0x001F});
    const struct {
        int format;
        Bytes pixels;
    } cases[] = {
        {kFormatRGB888, RgbPixels({kBlack, kBlack, kBlack, kRed, kBlack, kBlack, kGreen, kBlack, kBlue})},
        {kFormatRGB565, packed},
    };
    for (const auto& c : cases) {
        const int id = Resources().LoadTextureMem(ToBuffer(c.pixels), 3, 3, c.format, kTextureNearest);
        CKaTexture& texture = *Resources().FindTexture(nullptr, id);
        EXPECT_EQ(TexelOf(texture, 0, 1), kRed);
        EXPECT_EQ(TexelOf(texture, 0, 2), kGreen);
        EXPECT_EQ(TexelOf(texture, 2, 2), kBlue);
    }
}

TEST_F(Textures, TheFilterFollowsTheFlagsAndTheLevelCount) {
    // The flags 0x200 and 0x300 ask for blending between levels, which needs more than one level,
    // so with a single level they fall back to GL_LINEAR. The flag 0x1000 filters no differently
    // from 0.
    const struct {
        int flags;
        bool levels;
        GLint magnification, minification;
    } cases[] = {
        {0x000, false, GL_NEAREST, GL_NEAREST},
        {0x100, false, GL_LINEAR, GL_LINEAR},
        {0x200, false, GL_LINEAR, GL_LINEAR},
        {0x300, false, GL_LINEAR, GL_LINEAR},
        {0x1000, true, GL_NEAREST, GL_NEAREST},
        {0x100, true, GL_LINEAR, GL_LINEAR},
        {0x200, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {0x300, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
    };
    for (const auto& c : cases) {
        const Ref<CKaImage> image = FlatImage(2, 2, kRed);
        // A 1 by 1 level completes the chain of a 2 by 2 picture. It has no pixels, as only the
        // number of levels matters here.
        if (c.levels) image->Append(1, 1, nullptr);
        const Ref<CKaTexture> texture = TextureOf(image, c.flags);
        EXPECT_EQ(ParameterOf(*texture, GL_TEXTURE_MAG_FILTER), c.magnification) << &c - cases;
        EXPECT_EQ(ParameterOf(*texture, GL_TEXTURE_MIN_FILTER), c.minification) << &c - cases;
    }
}

TEST_F(Textures, TheWrapFollowsTheHints) {
    // The two directions get different hints, so swapping them would be noticed. The load itself
    // passes no flags, so the wrap modes can only come from the file.
    AddFile("hints.zaz", ZazWriter(kZazClamp, kZazMirror).AddRaw({0}, 1, 1, kZazRaw565).Finish());
    const CKaTexture& hinted = *Resources().FindTexture(nullptr, Resources().LoadTexture("hints", 0));
    EXPECT_EQ(ParameterOf(hinted, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(ParameterOf(hinted, GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);

    // These values ask for neither clamping nor mirroring, so the texture repeats.
    for (const int hint : {0, 3}) {
        const int id = Resources().LoadTextureMem(nullptr, 1, 1, kFormatRGBA8888, hint);
        EXPECT_EQ(ParameterOf(*Resources().FindTexture(nullptr, id), GL_TEXTURE_WRAP_S), GL_REPEAT);
    }
}

TEST_F(Textures, NoneIsMadeOfAPictureThatCannotBeUploaded) {
    const int tooLarge = Integer(GL_MAX_TEXTURE_SIZE) + 1;
    // The cases cover formats that cannot be uploaded, a side over GL's limit in either direction,
    // and sides of zero or less. The last would take 8192 * 8193 * 4 = 268,468,224 bytes, 32,768
    // more than 256 MiB.
    const struct {
        int width, height, format;
    } cases[] = {
        {4, 4, kFormatNone},
        {4, 4, 6},
        {4, 4, 99},
        {tooLarge, 1, kFormatRGB888},
        {1, tooLarge, kFormatRGB888},
        {0, 4, kFormatRGB888},
        {4, -4, kFormatRGB888},
        {8192, 8193, kFormatRGBA8888},
    };
    // Taken before the refused loads and compared at the end, so that a texture name generated for
    // one of them and then forgotten would be counted.
    const int namesBefore = GlSpy::LiveObjects();
    for (const auto& c : cases) {
        EXPECT_EQ(Resources().LoadTextureMem(nullptr, c.width, c.height, c.format, 0), 0) << &c - cases;
    }
    EXPECT_FALSE(TextureOf(MakeRef<CKaImage>(kFormatRGB888)));
    EXPECT_EQ(m_log.Count("KE_GR:Image no content!"), 1);
    EXPECT_EQ(GlSpy::LiveObjects(), namesBefore);
}

TEST_F(Textures, NoneIsRegisteredForAFileThatDoesNotDecode) {
    AddFile("empty.zaz", ZazWriter().Finish());
    // A 4 by 4 ETC1 picture is one block of 8 bytes, so this data is one byte short.
    AddFile("short.zaz", ZazWriter().AddEtc1(Bytes(7), 4, 4).Finish());
    AddFile("bitmap.jpg", ToBytes("BM, for which there is no decoder"));
    for (const char* file : {"empty.zaz", "short.zaz", "bitmap.jpg"}) {
        Ref<CKaImage> image;
        // LoadImage reports a failed decode as -3, while LoadTexture turns it into the id 0.
        // Neither may leave an entry under the file's name.
        EXPECT_EQ(Resources().LoadImage(&image, file), -3) << file;
        EXPECT_EQ(Resources().LoadTexture(file, 0), 0) << file;
        EXPECT_EQ(Resources().FindTexture(file, 0), nullptr) << file;
    }
}

TEST_F(Textures, ADeletedNameIsBoundAnewWhenGLReusesIt) {
    Ref<CKaTexture> texture = TextureOf(FlatImage(1, 1, kRed));
    const GLuint name = GLNameOf(texture.Get());
    Renderer().BindTexture2D(2, name);
    // Dropping the last reference deletes the GL texture, and GL then resets unit 2 to texture 0
    // by itself. The renderer must forget its own record of that binding too.
    texture = nullptr;
    EXPECT_FALSE(glIsTexture(name));

    // If the renderer still took the name for bound, it would skip this call and unit 2 would stay
    // empty. Binding a deleted name makes a new texture object in GLES2, much as if GL had handed
    // the name out again.
    Renderer().BindTexture2D(2, name);
    glActiveTexture(GL_TEXTURE2);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(name));
}

TEST_F(Textures, NewStorageReachesItsOwnTextureWhileAnotherUnitIsActive) {
    const Ref<CKaTexture> resized = TextureOf(FlatImage(1, 1, kRed)), bystander = TextureOf(FlatImage(1, 1, kGreen));
    Renderer().BindTexture2D(0, GLNameOf(resized.Get()));
    // Binding the bystander last, on unit 1, means that new storage sent to the latest binding
    // would overwrite its green texel.
    Renderer().BindTexture2D(1, GLNameOf(bystander.Get()));
    ReallocateTexture(*resized, 4, 2, kFormatAlpha8, kTextureNearest);

    EXPECT_EQ(std::tuple(resized->GetWidth(), resized->GetHeight(), resized->GetFormat()), std::tuple(4, 2, 7));
    EXPECT_EQ(TexelOf(*resized, 0, 0), kBlack);  // an alpha texture has no colour
    EXPECT_EQ(TexelOf(*bystander, 0, 0), kGreen);
}

}  // namespace
