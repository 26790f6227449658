/*
 * Checks how textures are named, logged, filtered and sized when they are loaded.
 */
#include "tests/engine/scene/resource_fixture.h"

using SeaResources = ResourceTest;

TEST_F(SeaResources, LoadTextureLogsOnlyWhatItReads) {
    AddPicture("art/red.zaz");
    AddPicture("art/sub/red.zaz");
    Resources().LoadTexture("red", kTextureLinear, "art");
    EXPECT_EQ(m_log.Count("I/K3D: KE_RM:Will Load Txu: art\\red.zaz\n"), 1);
    EXPECT_EQ(m_log.Count("W/K3D: KE_RM:Image Load OK.\n"), 1);

    NewLog();
    // The texture is already loaded, so its path finds the id 2 without reading or logging; an
    // unknown name gives 0 just as quietly.
    EXPECT_EQ(Resources().LoadTexture("art/red", kTextureLinear), 2);
    EXPECT_EQ(Resources().LoadTexture("none", kTextureLinear), 0);
    EXPECT_EQ(NewLog(), "");

    // The pattern finds the folder art/sub, so a load starts and is logged, but a folder holds no
    // image.
    EXPECT_EQ(Resources().LoadTexture("art/s*", kTextureLinear), 0);
    EXPECT_EQ(NewLog(), "I/K3D: KE_RM:Will Load Txu: art\\sub\nF/K3D: KE_RM:Image is missing.\n");
}

TEST_F(SeaResources, NoiseIsNotFiltered) {
    EXPECT_EQ(ParameterOf(Resources().FindTexture("noiseImage", 0), GL_TEXTURE_MAG_FILTER), GL_NEAREST);
}

TEST_F(SeaResources, ATextureFromMemoryIsPaddedToPowersOfTwo) {
    // Each side grows to the next power of two: 30 to 32, 9 to 16.
    const int id = Resources().LoadTextureMem(nullptr, 30, 9, kFormatRGB565, kTextureLinear);
    const CKaTexture* texture = Resources().FindTexture(nullptr, id);
    EXPECT_EQ(std::pair(texture->GetWidth(), texture->GetHeight()), std::pair(32, 16));
}
