/*
 * Brings a renderer up and expects no glHint call.
 */
#include "tests/engine/render/egl_fixture.h"

TEST_F(EglTest, LeavesTheMipmapHintAlone) {
    ASSERT_NE(envi.GetRender(), nullptr);
    EXPECT_EQ(spy.Count("glHint"), 0);
}
