/*
 * Checks what becomes of a texture when it is updated whole or in part, or handed an image that
 * cannot be uploaded, and what an upload leaves in the log. The tests change a texture through its
 * own methods or the renderer's, then read back its size, its format and single texels, so a
 * refused call shows as a texture that kept its old picture.
 */
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "tests/engine/render/render_fixture.h"

namespace {

using HdrTextures = RenderTest;

TEST_F(HdrTextures, AnUpdateReplacesThePictureAtItsOwnSize) {
    Ref<CKaTexture> texture;
    ASSERT_EQ(Renderer().CreateTexture(&texture), 0);
    EXPECT_EQ(texture->GetWidth(), 0);

    texture->Update(FlatImage(2, 2, kRed).Get(), 0);
    texture->Update(RgbImage(3, 1, {kRed, kGreen, kBlue}).Get(), 0);
    EXPECT_EQ(std::pair(texture->GetWidth(), texture->GetHeight()), std::pair(3, 1));
    EXPECT_EQ(TexelOf(*texture, 2, 0), kBlue);
}

TEST_F(HdrTextures, AFailedUploadLeavesTheTextureAsItWas) {
    const Ref<CKaTexture> texture = TextureOf(FlatImage(2, 2, kRed));
    CKaImage empty(kFormatRGB888), shapeless(kFormatNone), tooWide(kFormatRGB565);
    shapeless.Append(4, 4, nullptr);
    // One texel wider than GL allows, so the width alone rules this image out.
    tooWide.Append(Integer(GL_MAX_TEXTURE_SIZE) + 1, 1, nullptr);

    for (const CKaImage* image : std::initializer_list<const CKaImage*>{nullptr, &empty, &shapeless, &tooWide}) {
        EXPECT_EQ(Renderer().UpdateTexture2D(texture.Get(), image, 0, 0), -1);
        // Update gives 0 for the same images that UpdateTexture2D answers with -1, so its result
        // does not tell whether anything was uploaded.
        EXPECT_EQ(texture->Update(image, 0), 0);
    }
    EXPECT_EQ(Renderer().UpdateTexture2D(nullptr, FlatImage(1, 1, kRed).Get(), 0, 0), -1);
    EXPECT_EQ(std::pair(texture->GetWidth(), texture->GetFormat()), std::pair(2, int{kFormatRGB888}));
    EXPECT_EQ(TexelOf(*texture, 1, 1), kRed);
}

TEST_F(HdrTextures, ASubUpdateWritesOnlyAnUncompressedLevelThatExists) {
    const Ref<CKaTexture> texture = TextureOf(FlatImage(4, 4, kRed));
    // The offset is column 3, row 1, so the two texels land in rows 1 and 2 and row 0 stays red.
    texture->UpdateSub(RgbImage(1, 2, {kGreen, kBlue}).Get(), 0, 3, 1);

    CKaImage compressed(kFormatRGB888);
    compressed.Append(4, 4, ToBuffer(Bytes(8)), 8, GL_ETC1_RGB8_OES);
    EXPECT_EQ(texture->UpdateSub(&compressed, 0, 0, 0), 0);
    for (const int level : {-1, 1}) EXPECT_EQ(texture->UpdateSub(FlatImage(4, 4, kWhite).Get(), level, 0, 0), 0);

    EXPECT_EQ(TexelOf(*texture, 3, 0), kRed);
    EXPECT_EQ(TexelOf(*texture, 3, 1), kGreen);
    EXPECT_EQ(TexelOf(*texture, 3, 2), kBlue);
}

TEST_F(HdrTextures, AnUploadIsTracedInTheLog) {
    const auto traceOf = [this](int flags) {
        const LogCapture log;
        TextureOf(FlatImage(1, 1, kRed), flags);
        EXPECT_THAT(log.Text(), testing::ContainsRegex("KE_GR:UpdateTex2D:GLID=[0-9]+,Mips=1\\."));
        std::string steps;
        // A digit is appended as often as its step was logged, so a missing or repeated step
        // changes the string, but the order in the log does not.
        for (const char step : std::string("012345")) steps.append(log.Count(std::string("gr ") + step), step);
        return steps;
    };
    EXPECT_EQ(traceOf(kTextureMipmapped), "012345");
    EXPECT_EQ(traceOf(kTextureLinear), "0145");
}

TEST_F(HdrTextures, TheNoiseIsFilteredLinearly) {
    EXPECT_EQ(ParameterOf(*Resources().FindTexture("noiseImage", 0), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

}  // namespace
