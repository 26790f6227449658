/*
 * Brings a renderer up and reads back its mipmap hint.
 */
#include "tests/engine/render/egl_fixture.h"

TEST_F(EglTest, AsksForTheNicestMipmaps) {
    ASSERT_NE(envi.GetRender(), nullptr);
    EXPECT_EQ(Integer(GL_GENERATE_MIPMAP_HINT), GL_NICEST);
}
