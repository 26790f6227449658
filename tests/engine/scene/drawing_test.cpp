#include "tests/support/engine_fixture.h"

using Drawing = EngineTest;

TEST_F(Drawing, AMeshAppearsWhereItsNodeIs) {
    AddMesh(SquareMesh(MeshColor(kRed)), {2, 2, 0});
    DrawFrame();
    EXPECT_EQ(ColorAt(2, 2), kRed);
    EXPECT_EQ(ColorAt(2, -2), kBlack);
    EXPECT_EQ(ColorAt(-2, 2), kBlack);
}
