// What polygon groups and material instances hand to the effects.

#include <gmock/gmock.h>

#include "engine/scene/mesh_node_interface.h"
#include "tests/math/near.h"
#include "tests/support/engine_fixture.h"

namespace {

/// What `GetVB` says of one slot.
struct Served {
    Served(const CKaPolyInterfaceBase& drawable, int slot)
        : result(drawable.GetVB(slot, &components, &type, &stride, &data)) {}

    int components = -1, type = -1, stride = -1;
    const void* data = nullptr;
    // Has to stay the last member: members are initialised in the order of their declaration, so
    // GetVB runs once the others hold their -1 and null. Declared earlier, its output would be
    // overwritten by those defaults.
    int result;
};

using Drawable = EngineTest;

TEST_F(Drawable, StaticGeometryIsServedFromOneBufferWithoutItsColours) {
    MeshDesc square = SquareMesh();
    square.geometries[0].colors.resize(4);
    const CKaPolyInterfaceBase& drawable = LoadMesh(square)->geometries[0].groups[0].drawable;
    EXPECT_TRUE(drawable.IsVBO());
    EXPECT_TRUE(glIsBuffer(Served(drawable, kSlotPosition).result));

    // The position slot gives the buffer's name; the texture coordinates give 0 and an offset into
    // that same buffer. Four vertices take 48 bytes of positions and 48 of normals, hence 96. The
    // colours are not served, and the -1 in `components` shows that the call left it untouched.
    const Served uv(drawable, kSlotUV0);
    EXPECT_EQ(std::tuple(uv.result, uv.components, uv.type, uv.stride), std::tuple(0, 2, kVertexFloat, 8));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(uv.data), 96u) << "after four positions and four normals";
    for (const int slot : {2, 3, 5, 6, -1}) EXPECT_EQ(Served(drawable, slot).result, -1) << slot;
    EXPECT_EQ(Served(drawable, kSlotColor).components, -1);

    int count, type, reserved;
    const void* indices = this;
    EXPECT_TRUE(glIsBuffer(drawable.GetIB(&count, &type, &reserved, &indices)));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(indices, nullptr);
}

TEST_F(Drawable, SkinnedGeometryIsServedFromTheAttachedNodesCopy) {
    MeshDesc mesh = SquareMesh();
    mesh.geometries.push_back(SquareGeometry());
    mesh.geometries[1].skin = 0;
    CKaNodemeshInterface instance;
    CKaNodeMesh* node = AddMesh(mesh);
    instance.SetNode(node);
    EXPECT_EQ(instance.GetVVUnit(0), nullptr);

    CkmGeo& geometry = node->GetMesh()->geometries[1];
    // The drawable belongs to the mesh, which nodes can share, so the attached instance is a state
    // that decides whose vertices are served. Positions and normals then come from the instance,
    // texture coordinates still from the mesh; attaching null undoes it.
    CKaPolyInterfaceBase& drawable = geometry.groups[0].drawable;
    drawable.AttachSoftSkin(&instance);
    EXPECT_FALSE(drawable.IsVBO());
    EXPECT_EQ(Served(drawable, kSlotPosition).data, instance.GetVVUnit(1)->positions.data.get());
    EXPECT_EQ(Served(drawable, kSlotNormal).data, instance.GetVVUnit(1)->normals.data.get());
    EXPECT_EQ(Served(drawable, kSlotUV0).data, geometry.uv0.data.get());
    EXPECT_EQ(Served(drawable, kSlotUV1).result, -1);

    drawable.AttachSoftSkin(nullptr);
    EXPECT_EQ(Served(drawable, kSlotPosition).data, geometry.positions.data.get());
}

using Material = EngineTest;

TEST_F(Material, AnInstanceStartsAsACopyAndChangesAlone) {
    MeshDesc mesh = SquareMesh();
    mesh.materials[0] = {"fin", 7, kMaterialOneSided, kBlendAdditive, {0x408000FF, 0, 0, 0, 0, 0xFF00}, {1, 2, 3}, {}};
    CKaNodeMesh* first = AddMesh(mesh);
    CVaryingMatl& material = *first->GetMaterial(first->FindMaterial("fin"));
    EXPECT_EQ(material.GetEffect(), 7);
    EXPECT_EQ(material.GetBlendMode(), kBlendAdditive);
    EXPECT_TRUE(material.IsOneSided());
    // Red is the lowest byte: 0x408000FF gives 0xFF / 255 = 1 for red, 0 for green, 0x80 / 255 =
    // 0.50196 for blue and 0x40 / 255 = 0.25098 for alpha.
    EXPECT_TRUE(Near(material.GetDiffuse(), {1, 0, 0.5019608f, 0.2509804f}));
    EXPECT_TRUE(Near(material.GetColor(5), {0, 1, 0, 0}));
    EXPECT_EQ(material.GetValue(2), 3);

    material.SetEffect(8);
    CKaNodeMesh* second = Root().CreateSon_Mesh();
    second->BindMesh(first->GetMesh());
    EXPECT_EQ(second->GetMaterial(0)->GetEffect(), 7);
    EXPECT_EQ(second->GetMaterial(1), nullptr);
    EXPECT_EQ(second->GetMaterial(-1), nullptr);
}

TEST_F(Material, IsTranslucentByItsBlendModeOrItsAlpha) {
    // Flag 2 means translucent. Modes 1 and 3 are so even at full alpha, mode 2 is not, and with
    // mode 0 the limit lies between 0.9 and 0.95.
    const struct {
        int blendMode;
        float alpha;
        int flag;
    } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 1}, {3, 1, 2}, {0, 0.95f, 1}, {0, 0.9f, 2}};
    for (const auto& c : cases) {
        CVaryingMatl material;
        material.SetFilterMode(c.blendMode);
        material.SetDiffuse({1, 1, 1, c.alpha});
        EXPECT_EQ(material.GetTranslateFlag(), c.flag) << c.blendMode << ' ' << c.alpha;
    }
}

TEST_F(Material, AChangeThatMayMoveItsNodeBetweenListsIsCounted) {
    CVaryingMatl& material = *AddMesh(SquareMesh())->GetMaterial(0);
    const unsigned before = m_scene->GetStructureCounter();
    // A new colour with the old alpha is not counted, and neither is a uniform vector. The six
    // calls further down count once each, even the one that binds null.
    material.SetDiffuse({1, 0, 0, material.GetDiffuse().w});
    material.SetUniVector(0, {1, 2, 3, 4});
    EXPECT_EQ(m_scene->GetStructureCounter(), before);

    material.SetDiffuse({1, 0, 0, 0.5f});
    material.SetEffect(1);
    material.SetFilterMode(1);
    material.BindStaticTexture(0, nullptr);
    material.BindDynamicTexture(1, "none");
    material.BindPRTTexture(2, 5, 0);
    EXPECT_EQ(m_scene->GetStructureCounter(), before + 6);
}

TEST_F(Material, UnitsGiveTheirTextures) {
    Resources().CreateDynamicMaterial("waves");
    CKaTexture* noise = Resources().FindTexture("noiseImage", 0);
    CKaTexture* drawn = m_pass->CreatePRT(kPRTSolid, 5)->GetTexture(0);
    CVaryingMatl& material = *AddMesh(SquareMesh())->GetMaterial(0);
    material.BindStaticTexture(0, noise);
    material.BindDynamicTexture(1, "waves");
    material.BindPRTTexture(2, 5, 0);
    material.BindPRTTexture(3, 6, 0);

    // The entries start with textures other than those expected, except at unit 1, where the old
    // entry has to survive. Unit 3 names target 6, which this test never creates, and so becomes
    // null.
    CKaTexture* textures[] = {drawn, drawn, noise, noise};
    material.GetTxuPointer(textures, m_pass);
    EXPECT_THAT(textures, testing::ElementsAre(noise, drawn, drawn, nullptr)) << "a dynamic unit's entry stays";

    material.BindDynamicTexture(1, "unknown");
    material.GetTxuPointer(textures, m_pass);
    EXPECT_EQ(textures[1], nullptr);
}

TEST_F(Material, KeepsOutOfATargetOnlyWhileItSamplesIt) {
    CVaryingMatl material;
    material.BindPRTTexture(3, 5, 0);
    // Target 0 is not held against the material even with a unit bound to it, while 5 is refused
    // until unit 3 gets another texture.
    material.BindPRTTexture(2, 0, 0);
    EXPECT_EQ(material.CheckTxu(5), 0);
    EXPECT_EQ(material.CheckTxu(6), 1);
    EXPECT_EQ(material.CheckTxu(0), 1);
    material.BindStaticTexture(3, Resources().FindTexture("noiseImage", 0));
    EXPECT_EQ(material.CheckTxu(5), 1);
}

TEST_F(Material, UniformListsGrowWithZeros) {
    CVaryingMatl material;
    material.SetUniVector(1, {1, 2, 3, 4});
    // The value is an element of the list that this call makes longer, so it has to survive the
    // growth.
    material.SetUniVector(40, material.GetUniVectors()[1]);
    ASSERT_EQ(material.GetUniVectors().size(), 41u);
    EXPECT_TRUE(Near(material.GetUniVectors()[39], {0, 0, 0, 0}));
    EXPECT_TRUE(Near(material.GetUniVectors()[40], {1, 2, 3, 4}));
}

}  // namespace
