// Meshes that move by themselves, told by the pixels they leave.

#include "tests/support/engine_fixture.h"

namespace {

// The sine and cosine of 45 degrees. As z and w of a quaternion they make a quarter turn about the
// z axis.
constexpr float kHalfRoot = 0.70710678f;
// Weights of bone influences as 16-bit fractions: 0xFFFF stands for all of a vertex and 0x8000 for
// half of it.
constexpr uint16_t kWhole = 0xFFFF, kHalf = 0x8000;

using Drawing = EngineTest;

TEST_F(Drawing, AMeshAppearsWhereItsNodeIs) {
    AddMesh(SquareMesh(MeshColor(kRed)), {2, 2, 0});
    DrawFrame();
    EXPECT_EQ(ColorAt(2, 2), kRed);
    EXPECT_EQ(ColorAt(2, -2), kBlack);
    EXPECT_EQ(ColorAt(-2, 2), kBlack);
}

TEST_F(Drawing, AnAnimatedMeshFollowsItsTracks) {
    // The square reaches 0.5 to each side, so the probes, which are 2 apart, never see it at two
    // places at once.
    MeshDesc mesh = SquareMesh(MeshColor(kRed), 0.5f);
    // The x position grows by 8 over 20 units of time, or 0.4 a unit. A frame advances 5 units, so
    // the mesh is at -3, -1, 1 and 3, and then time 25 wraps round to 5 and x to -3.
    mesh.nodes[1].translationTrack = {{{0, {-5, 0, 0}}, {20, {3, 0, 0}}}};
    // The track holds each key until the next, so the mesh is hidden from 14 up to 16, which takes
    // in the third frame at time 15.
    mesh.nodes[1].visibilityTrack = {{{0, {1}}, {14, {0}}, {16, {1}}}, kTrackHold};
    mesh.sequences = {{"cross", kSequenceLoop, 0, 20}};
    AddMesh(mesh)->SetAnimateID(0, 0, 0);

    // Hidden in the third frame, and back at the start in the fifth.
    for (const float place : {-3.0f, -1.0f, NAN, 3.0f, -3.0f}) {
        DrawFrame();
        // NAN equals no number, so in the frame where the mesh is hidden each probe is expected to
        // be black.
        for (const float x : {-3, -1, 1, 3}) EXPECT_EQ(ColorAt(x, 0), x == place ? kRed : kBlack) << place << ' ' << x;
    }
}

TEST_F(Drawing, ANodeThatAnAnimatorFadesNeverDropsOut) {
    CKaIntplDiffuse& fade = *AddMesh(SquareMesh())->GetAnimator().GetIntpDiffuse(true);
    // The values go from opaque to half transparent and back, and also stay at each for two keys
    // running, so that both the changes and the steady stretches are drawn.
    const float alphas[] = {1, 1, 0.5f, 1, 1, 0.5f, 0.5f, 1};
    for (int key = 0; key < 8; ++key) fade.SetValueF1(key + 1, alphas[key], 0);
    fade.Go(1);

    for (const float alpha : alphas) {
        DrawFrame(1);
        // Half of 255 is 127.5, so the comparison needs some room for rounding.
        EXPECT_NEAR(ColorAt(0, 0).r, 255 * alpha, 3) << "at " << fade.GetTime();
    }
}

// --- Skins

/// A square whose left edge stays with the root, while its right edge follows node 2 half way as that moves from
/// x = 1 to x = 5 over one update.
MeshDesc StretchingSquare() {
    MeshDesc mesh = SquareMesh(MeshColor(kGreen));
    mesh.geometries[0].skin = 0;
    // The geometry is now reached through the skin, so the node must not draw it a second time by
    // itself.
    mesh.nodes[1].geometry = -1;
    mesh.nodes[1].skin = 0;
    mesh.nodes.emplace_back().translationTrack = {{{0, {1, 0, 0}}, {5, {5, 0, 0}}}};
    mesh.drawingList = {1};
    mesh.sequences = {{"stretch", kSequenceOnce, 0, 5}};

    // Moves a vertex at x = 1 to the origin of its bone. With the bone resting at x = 1 the two
    // cancel out, and the vertex stays where it was.
    const skematrix toRightEdge = KEMatrixFromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0});
    // An influence names a matrix of the skin, a node and a weight. The right edge is half at the
    // root's x = 1 and half at node 2, so with that node at x = 5 it lies at (1 + 5) / 2 = 3.
    const std::vector<MeshInfluence> left = {{0, 0, kWhole}}, right = {{0, 0, kHalf}, {1, 2, kHalf}};
    mesh.skins = {{0, {cIdenMtx, toRightEdge}, {left, right, right, left}}};
    return mesh;
}

TEST_F(Drawing, EachInstanceOfASkinFollowsItsOwnBones) {
    for (const bool hasNormals : {true, false}) {
        SCOPED_TRACE(hasNormals);
        MeshDesc mesh = StretchingSquare();
        // Skinning must also work on vertices that carry no normals, so the whole test runs both
        // ways.
        if (!hasNormals) mesh.geometries[0].normals.clear();
        CKaNodeMesh* stretched = AddMesh(mesh, {0, 2, 0});
        stretched->SetAnimateID(0, 0, 0);
        CKaNodeMesh* resting = Root().CreateSon_Mesh();
        // Both nodes share one mesh, but only the first is given an animation. Bones kept with the
        // mesh instead of the node would stretch this one as well.
        resting->BindMesh(stretched->GetMesh());
        resting->SetTrans({0, -2, 0});

        DrawFrame();
        // The probes lie 0.2 to either side of the left edge at -1, the resting right edge at 1
        // and the stretched one at 3.
        for (const float x : {-1.2f, -0.8f, 0.8f, 1.2f, 2.8f, 3.2f}) {
            EXPECT_EQ(ColorAt(x, 2), x > -1 && x < 3 ? kGreen : kBlack) << x;
            EXPECT_EQ(ColorAt(x, -2), x > -1 && x < 1 ? kGreen : kBlack) << x;
        }
        Root().RemoveSonNode(stretched);
        Root().RemoveSonNode(resting);
    }
}

TEST_F(Drawing, ASkinsNormalsTurnWithItsBonesButDoNotMove) {
    // The effect paints the normal as a colour, so its direction can be read from a pixel: x shows
    // as red and y as green.
    LoadEffects(R"(shader = { 9 = {
        name = "normals"
        attrib = { aPosition = pos, aNormal = nml }
        uniform = { uMatrix = { type = m4, src = obj_wvp } }
        vs = [[
            attribute vec4 aPosition; attribute vec3 aNormal; uniform mat4 uMatrix; varying mediump vec3 vNormal;
            void main() { vNormal = aNormal; gl_Position = uMatrix * aPosition; }
        ]]
        fs = [[ varying mediump vec3 vNormal; void main() { gl_FragColor = vec4(vNormal, 1.0); } ]]
    } })");
    MeshDesc mesh = StretchingSquare();
    mesh.materials[0].effect = 9;
    mesh.geometries[0].normals.assign(4, {1, 0, 0});
    mesh.nodes[2].rotation = {0, 0, kHalfRoot, kHalfRoot};
    // All four corners follow node 2 alone, which rests at x = 1, so the centre of the square
    // moves to (1, 0).
    mesh.skins[0].influences.assign(4, {{0, 2, kWhole}});
    AddMesh(mesh);
    DrawFrame();
    // The quarter turn takes the normal (1, 0, 0) to (0, 1, 0), which is green. If the bone's
    // shift by 1 in x were applied too, red would be mixed in.
    EXPECT_EQ(ColorAt(1, 0), kGreen);
}

// --- Billboards

/// A red square whose top left corner is cut away, so that any turn shows.
MeshDesc Billboard(uint32_t kind) {
    MeshDesc mesh = SquareMesh(MeshColor(kRed));
    mesh.geometries[0].groups[0].indices = {0, 1, 2};
    mesh.nodes[1].billboard = kind;
    return mesh;
}

TEST_F(Drawing, ABillboardLooksTheSameFromEverySide) {
    CKaNodeMesh* node = AddMesh(Billboard(0));
    // The reference has the size that the cases below get from a node scale of 2 and a mesh scale
    // of 1.15 in y, as 2 * 1.15 = 2.3.
    node->SetScale({2, 2.3f, 2});
    DrawFrame();
    const std::vector<Rgb> fromTheFront = Screen();
    ASSERT_EQ(ColorAt(1, -1), kRed);

    // Kind 1 has to match from any of its eyes, kind 2 only when the camera has swung about the x
    // axis, and kind 3 only about the y axis. Kinds 0 and 7 do not turn towards the camera.
    const struct {
        uint32_t kind;
        CKEVec3 eye;
        bool faces;
    } cases[] = {
        {0, {8, 0, 6}, false}, {1, {8, 0, 6}, true},  {1, {-5, 6, -7}, true}, {2, {0, 8, 6}, true},
        {2, {8, 0, 6}, false}, {3, {-8, 0, 6}, true}, {3, {0, 8, 6}, false},  {7, {8, 0, 6}, false},
    };
    node->SetScale(2);
    // A billboard has to drop this rotation but keep the scale, or its picture would differ from
    // the reference even where it faces the camera.
    node->SetRotateEuler({0.4f, 0.7f, 1});
    m_camera->LookPoint({0, 0, 0});
    for (const auto& c : cases) {
        MeshDesc mesh = Billboard(c.kind);
        mesh.nodes[1].scale = {1, 1.15f, 1};  // keeps the slanted edge off the pixels' centres
        node->BindMesh(LoadMesh(mesh));
        m_camera->SetTrans(c.eye);
        DrawFrame();
        EXPECT_EQ(Screen() == fromTheFront, c.faces) << "kind " << c.kind << " from x = " << c.eye.x;
    }
}

TEST_F(Drawing, ABillboardThatIsDrawnTwiceIsPlacedOnce) {
    MeshDesc mesh = Billboard(1);
    mesh.nodes[1].translation = {0, 2, 0};
    mesh.materials.emplace_back().colors[0] = MeshColor(kBlue);
    // This second group fills in the missing corner with the other material, so one billboard node
    // is drawn in two parts.
    mesh.geometries[0].groups.push_back({1, {0, 2, 3}});
    AddMesh(mesh);
    m_camera->LookAt({8, 0, 6}, {0, 0, 0}, {0, 1, 0});

    DrawFrame();
    // Both halves must sit round the node's place at (0, 2). Applying the billboard's turn anew
    // for each part could move the blue one away from the red.
    EXPECT_EQ(ColorAt(0.8f, 1.2f), kRed);
    EXPECT_EQ(ColorAt(-0.8f, 2.8f), kBlue);

    const std::vector<Rgb> first = Screen();
    m_pass->CreatePRT(kPRTSolid, 5);
    m_pass->Render();
    // There is no update between the drawings, so placing the billboard must not alter what the
    // next drawing starts from.
    m_pass->RenderDirect();
    EXPECT_TRUE(Screen() == first);
}

TEST_F(Drawing, FlagBitsAboveTheKindMakeNoBillboard) {
    // The value 8 has none of its lowest three bits set, so it names no kind, and the mesh must be
    // drawn at its own translation like any other.
    MeshDesc mesh = Billboard(8);
    mesh.nodes[1].translation = {2, 0, 0};
    AddMesh(mesh);
    DrawFrame();
    EXPECT_EQ(ColorAt(2.5f, -0.5f), kRed);
}

}  // namespace
