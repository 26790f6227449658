/*
 * Checks the log lines and result codes of LoadTexture, and the filter of the noise texture.
 */
#include "tests/engine/scene/resource_fixture.h"

using HdrResources = ResourceTest;

TEST_F(HdrResources, LoadTextureReportsAMissingFileAndARepeat) {
    AddPicture("red.zaz");
    Resources().LoadTexture("red", kTextureLinear);
    EXPECT_EQ(m_log.Count("F/K3D: KE_RM:Image red.zaz Loaded.\n"), 1);

    // Drops the lines of the first load, so that only the repeat and the missing file are
    // compared.
    NewLog();
    EXPECT_EQ(Resources().LoadTexture("red", kTextureLinear), 2);
    EXPECT_EQ(Resources().LoadTexture("none", kTextureLinear), -1);
    EXPECT_EQ(NewLog(), "I/K3D: KE_RM:Image already loaded.\nF/K3D: KE_RM:Image is missing.\n");
}

TEST_F(HdrResources, NoiseIsFilteredLinearly) {
    EXPECT_EQ(ParameterOf(Resources().FindTexture("noiseImage", 0), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}
