/*
 * Builds an underwater scene around a wreck and animates it. `Init` loads the meshes and creates
 * the scene and the pass, which the functions called after that rely on. In each frame `Update`
 * handles messages, moves the swimmers, the water and the camera, and only then updates the scene,
 * so that `Render` draws the new positions. Messages set a scroll goal, startle fish or restart
 * the box's animation, and the steps that follow carry that out. Steps are fixed amounts for each
 * frame, so the pace follows the frame rate.
 */
#include "scenes/sea/sea_scene.h"

#include <new>

#include "engine/render/render_pass.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "math/geometry.h"
#include "runtime/bridge/scene_registry.h"

namespace {

constexpr CKEVec4 seaback{0.1f, 0.6f, 1, 1};
constexpr CKEVec3 skytrn{132, -86, 0};
constexpr CKEVec3 sunpos{-29, 43, -1};

// For the effects: the fog's colour and amount, the light's colour and strength, and the diffuse colour.
constexpr CKEVec4 shipfog{0.15f, 0.35f, 0.68f, 0.5f}, shiplit{1, 1, 1, 0.3f}, shipdif{0.2f, 0.6f, 0.69f, 1};
constexpr CKEVec4 gndfog{0.15f, 0.35f, 0.68f, 0.1f}, gndlit{1, 1, 1, 1}, gnddif{0.3f, 0.6f, 0.99f, 1};
constexpr CKEVec4 boxfog{0.15f, 0.35f, 0.68f, 0.1f}, boxlit{1, 1, 1, 0.5f}, boxdif{0.1f, 0.2f, 0.3f, 1};

// The ray's start, direction and speed.
constexpr CKEVec3 yaopos{-75, 35, 36}, yaoFront{0.8f, 0, -0.5f};
constexpr float yaospd = 0.2f;

constexpr CKEVec4 White(float alpha) { return {1, 1, 1, alpha}; }

/// The flags of the ray and the small fish, which the big swimmers lack.
constexpr int kFadingSwimmer = CFish::kReserved | CFish::kFadesNearRestarts;

/// Maps positions to the caustics' pattern. The z translation is left for the scroll.
CKEMatrix CausticsMatrix(float roll, const CKEVec3& scale) {
    CKEMatrix rotation, scaling;
    return *KEMatrixRotationZ(&rotation, roll) * *KEMatrixScalingV3(&scaling, &scale);
}

void PlaySequence(CKaNodeMesh& node, float speed) {
    node.SetAnimateID(0, 0, 0);
    node.SetAnimateSpeed(0, speed);
}

/// Whether the ray passes within `radii` of the node's middle. Until its first update a node's radius is 0.
bool Hits(const skeline& ray, const CKaNodeMesh& node, float radii) {
    const std::optional<sNodeCullInfo> whole = node.GetCullInfo(0);
    // The comparison is strict, so a radius of 0 is never hit.
    return whole && KELineIntersectPoint(&ray, &whole->center, nullptr) < radii * whole->radius;
}

int InitSceneSeaGlobals() { return GlobalRegisterSceneByName("sea", nullptr, Scenesea); }

// Its initializer registers the scene during static initialization; the value is not read.
[[maybe_unused]] const int kRegistrySlot = InitSceneSeaGlobals();

}  // namespace

CSceneBase* Scenesea(ska_entry_param& parameters) {
    CSceneBase* scene = new (std::nothrow) CSceneSea;
    parameters.SetAALevel(1);
    parameters.SetColorBit(16);
    parameters.SetDepthBit(16);
    return scene;
}

// --- Building

int CSceneSea::Init() {
    LoadResources();
    CKaSceneMng* scenes = Envi().GetSceneManager();
    m_scene = scenes->CreateScene();
    m_pass = scenes->CreateRenderPass("rp");
    m_scene->GetParams().SetParamV4("ClearColor", &seaback);

    CreateCamera();
    m_dots.node = m_scene->GetRootNode()->CreateSon();
    CreateScenery();
    CreateSky();
    CreateShafts();
    CreateDots();
    CreateBigSwimmers();
    CreateRay();
    CreateSmallFish();
    return 0;
}

void CSceneSea::LoadResources() {
    // `AddMesh` binds by the second name, so the file darkfish is known as dark from here on.
    constexpr struct {
        const char *file, *name;
    } kMeshes[] = {
        {"box", "box"},       {"boat", "boat"},   {"floor", "floor"}, {"sky", "sky"},
        {"sun", "sun"},       {"dot", "dot"},     {"lit", "lit"},     {"yao", "yao"},
        {"darkfish", "dark"}, {"shark", "shark"}, {"fish0", "fish0"}, {"fish1", "fish1"},
    };
    Envi().OpenRes("respack.bin", kAgentPack);
    Envi().LoadCCFShader("s/*.ccf");
    for (const auto& mesh : kMeshes) Envi().GetResManager()->LoadMesh(mesh.file, mesh.name);
}

CKaNodeMesh* CSceneSea::AddMesh(const char* mesh, CKaNodeBase* parent) {
    CKaNodeMesh* node = (parent ? parent : m_scene->GetRootNode())->CreateSon_Mesh();
    node->BindMesh(mesh, 0);
    return node;
}

CKaNodeMesh* CSceneSea::AddScenery(const char* mesh, const CKEVec4& fog, const CKEVec4& light, const CKEVec4& diffuse) {
    CKaNodeMesh* node = AddMesh(mesh);
    node->customVectors = {fog, light};
    node->SetDiffuse(diffuse);
    return node;
}

void CSceneSea::CreateCamera() {
    constexpr float kFieldOfView = 1.0471976f, kNear = 4, kFar = 2048;
    m_camera = m_scene->GetRootNode()->CreateSon_Camera();
    m_camera->SetPerspective(kFieldOfView, kNear, kFar);
    // Holds only until the first `MoveCamera`, which sets the position from `m_pose`.
    m_camera->SetTrans({45, 5, -6});
    m_camera->SetRotateEuler(m_pose.rotation);
    m_pass->BindCamera(m_camera);
}

void CSceneSea::CreateScenery() {
    m_box = AddScenery("box", boxfog, boxlit, boxdif);
    m_boat = AddScenery("boat", shipfog, shiplit, shipdif);
    m_floor = AddScenery("floor", gndfog, gndlit, gnddif);
    // `MoveWater` writes into element 0 of all three, so each needs its matrix before the first
    // frame.
    m_box->customMatrices = {CausticsMatrix(0.5f, {0.08f, 0.08f, 0.09f})};
    m_boat->customMatrices = m_floor->customMatrices = {CausticsMatrix(0.04f, CKEVec3(0.04f))};

    // The chest starts out open.
    PlaySequence(*m_box, 0.33f);
    // Time 1 is past `kLidAtRest`, so `OnTouch` can start the animation over at the first hit.
    m_box->SetAnimateTime(0, 1);
}

void CSceneSea::CreateSky() {
    m_sky = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh("sky", kMeshNode));
    m_sky->SetTransKind(kLayerBeforeOpaque);
    // Drawn before the opaque nodes and without writing depth, the sky cannot hide anything drawn
    // later.
    m_sky->SetLayerFlag(kLayerAllFlags, kLayerNoDepthWrite);
    m_sky->BindMesh("sky", 0);
    m_sky->SetDiffuse(White(0.95f));
    m_sky->SetTrans(skytrn);
    m_sky->customVectors = {CKEVec4(0.0f)};

    // The same disc twice in one place: a small one, and a fainter one five times as wide.
    constexpr struct { float scale, alpha; } kSunAndHalo[] = {{8, 0.5f}, {40, 0.3f}};
    for (const auto& disc : kSunAndHalo) {
        CKaNodeMesh* node = AddMesh("sun");
        node->SetScale(disc.scale);
        node->SetTrans(sunpos);
        node->SetDiffuse(White(disc.alpha));
    }
}

void CSceneSea::CreateShafts() {
    constexpr int kShafts = 32;
    constexpr float kConeAngle = 0.7f;

    CKaNodeBase* fan = m_scene->GetRootNode()->CreateSon();
    fan->SetRotateEuler({1.1f, -1, 0});
    fan->SetTrans(sunpos);
    for (Carousel& half : m_shafts) half.node = fan->CreateSon();

    // Even and odd shafts hang on different halves, sixteen each, which `MoveWater` turns in
    // opposite directions.
    for (int i = 0; i < kShafts; ++i) {
        CKaNodeMesh* shaft = AddMesh("lit", m_shafts[i % 2].node);
        shaft->SetDiffuse(White(KEFRandom(0.1f, 0.05f)));
        // Squaring spreads the angle from 0 to about 9.86, over one and a half turns, and crowds
        // it towards 0, so the shafts stand unevenly.
        const float root = KEFRandom(3.14f, -3.14f);
        shaft->SetRotateEuler({kConeAngle, root * root, 0});
        shaft->SetScale({KEFRandom(2, 0.5f), 2, 1});
    }
}

void CSceneSea::CreateDots() {
    constexpr int kDots = 16;
    // Offsets from the parent, up to 3 either way on each axis, so the dots travel and turn as one
    // cloud.
    const auto scatter = [] { return KEFRandom(3, -3); };

    m_dots.node->SetDiffuse(White(0.25f));
    for (int i = 0; i < kDots; ++i) {
        CKaNodeMesh* dot = AddMesh("dot", m_dots.node);
        dot->SetScale(0.2f);
        dot->SetTrans({scatter(), scatter(), scatter()});
    }
}

void CSceneSea::CreateBigSwimmers() {
    constexpr int kCrossingFrames = 1920;
    constexpr struct {
        const char* mesh;
        float alpha;
        CKEVec3 start;
        float speedAlongZ;
    } kCrossings[] = {
        {"dark", 0.125f, {-32, 7, 35}, -0.0625f},
        {"dark", 0.2f, {-32, 9, 35}, -0.041666668f},
        {"shark", 0.2f, {-32, 12, -28}, 0.05f},
    };
    // `Init` is not used here: the turn stays 0 and the path straight, and the table's speed is
    // not varied by `speedFactor`. The first swimmer covers 1920 * 0.0625 = 120 units, from z = 35
    // to -85, before it restarts.
    for (size_t i = 0; i < std::size(kCrossings); ++i) {
        CFish& swimmer = m_bigSwimmers[i];
        swimmer.node = AddMesh(kCrossings[i].mesh);
        swimmer.node->SetScale(3);
        swimmer.node->SetDiffuse(White(kCrossings[i].alpha));
        swimmer.period = kCrossingFrames;
        swimmer.start = kCrossings[i].start;
        swimmer.velocity = swimmer.startVelocity = {0, 0, kCrossings[i].speedAlongZ};
    }

    // One is under way from the first frame.
    m_bigSwimmers[1].position = {-16, 9, 4};
    // A countdown above 0 lets the first update move this one; the others begin at 0 and are put
    // at their start by it.
    m_bigSwimmers[1].countdown = kCrossingFrames / 2;
}

void CSceneSea::CreateRay() {
    m_ray.node = AddMesh("yao");
    m_ray.node->SetScale(5.6f);
    PlaySequence(*m_ray.node, 1.5f);
    m_ray.position = m_ray.start = yaopos;
    // The direction is not of unit length, so the ray covers about 0.19 a frame. Its 600 frames
    // take it from x = -75 to 21 and from z = 36 to -24.
    m_ray.velocity = m_ray.startVelocity = yaoFront * yaospd;
    m_ray.period = 600;
    m_ray.pitch = -0.4f;
    m_ray.flags = kFadingSwimmer;
}

void CSceneSea::CreateSmallFish() {
    constexpr float kSpeed = 0.1f, kLongestPreroll = 0.8f;
    // They pass before the wreck in both directions, each one unit above the last.
    constexpr struct {
        CKEVec3 start, direction;
        // At -0.0035 a frame, 550 frames turn the first arc by about 1.9 radians, or 110 degrees.
        float turn;
    } kArcs[] = {{{-10, 3, -29}, {1, 0, 0}, -0.0035f}, {{24, 3, 9}, {0, 0, -1}, 0.003f}};

    for (size_t i = 0; i < m_smallFish.size(); ++i) {
        const auto& arc = kArcs[i % 2];
        CFish& fish = m_smallFish[i];
        // Bit 0 of the index picks the arc and bit 1 the mesh, so four fish in a row make up every
        // pairing.
        fish.node = AddMesh(i & 2 ? "fish1" : "fish0");
        fish.velocity = arc.direction;
        fish.Init(&arc.start, kSpeed, arc.turn, static_cast<float>(i), KEFRandom(kLongestPreroll, 0));
        fish.node->SetScale(0.05f);
        PlaySequence(*fish.node, 2);
        fish.flags = kFadingSwimmer;
    }
}

// --- Messages

int CSceneSea::OnMsg(s_scene_msg& msg) {
    if (msg.type == kSeaTouch) {
        const std::optional<float> px = MessageFloat(msg.d0), py = MessageFloat(msg.d1);
        if (px && py) OnTouch(*px, *py);
    } else if (msg.type == kSeaScroll && std::isfinite(msg.d0)) {
        // The camera has stopped by then, and a float cannot hold every double.
        m_scrollPosition = static_cast<float>(std::clamp(msg.d0, -1.0, 1.0));
    }
    return 0;
}

void CSceneSea::_convertPressPoint(float& x, float& y, float px, float py) const {
    x = px / static_cast<float>(Width());
    y = py / static_cast<float>(Height());
}

void CSceneSea::OnTouch(float px, float py) {
    constexpr float kShyness = 2, kLidAtRest = 0.98f;

    float x, y;
    _convertPressPoint(x, y, px, py);
    CKEMatrix projection;
    m_camera->GetProjectMatrix(projection, static_cast<float>(Width()) / static_cast<float>(Height()), 0);
    skeline ray{};
    KELineFromScreenCoord(&ray, x, y, &projection, m_camera->GetViewMatrix());

    for (CFish& fish : m_smallFish) {
        // Every fish whose doubled radius the ray enters is startled, not only the nearest.
        if (Hits(ray, *fish.node, kShyness)) fish.Startle();
    }
    if (Hits(ray, *m_box, 1) && m_box->GetAnimateTime(0) >= kLidAtRest) m_box->SetAnimateTime(0, 0);
}

// --- Frames

int CSceneSea::Update() {
    constexpr float kFrameStep = 0.05f;

    _countFPS();
    GetFPS(true);
    // Messages come before the moves, so a touch is tested against the positions that the last
    // update left.
    for (s_scene_msg& msg : Messages()) OnMsg(msg);

    MoveSwimmers();
    MoveWater();
    MoveCamera();
    m_scene->Update(0, m_pass, kFrameStep);
    return 0;
}

void CSceneSea::MoveSwimmers() {
    m_ray.Update();
    for (CFish& swimmer : m_bigSwimmers) swimmer.Update();
    for (CFish& fish : m_smallFish) fish.Update();
}

void CSceneSea::MoveWater() {
    // A step just short of a whole period is a small one backwards.
    constexpr float kSkyStep = 0.9993f, kCausticsStep = 0.001f;
    // 6.283 falls about 0.0002 short of a full turn, so the second half creeps back at a tenth of
    // the first one's speed.
    constexpr float kShaftSteps[] = {0.002f, 6.283f};

    // 0.5 becomes 1.4993 and wraps to 0.4993, a shift of -0.0007.
    m_skyScroll = std::fmod(m_skyScroll + kSkyStep, 1.0f);
    m_sky->customVectors[0].x = m_skyScroll;

    m_causticsScroll = std::fmod(m_causticsScroll + kCausticsStep, 1.0f);
    // Only the z translation is replaced, so the rotation and scale from `CreateScenery` stay, and
    // the three surfaces move in step.
    for (CKaNodeMesh* node : {m_floor, m_box, m_boat}) node->customMatrices[0](kTranslationRow, 2) = m_causticsScroll;

    for (size_t i = 0; i < std::size(kShaftSteps); ++i) {
        m_shafts[i].Advance(kShaftSteps[i]);
        m_shafts[i].Apply();
    }
}

void CSceneSea::MoveCamera() {
    constexpr float kEase = 0.1f;
    // Each frame covers a tenth of what is left, so about 35 percent of the way remains after ten
    // frames and the camera slows as it arrives.
    m_pose = LerpPose(m_pose, CameraGoal(m_scrollPosition), kEase);
    m_camera->SetTrans(m_pose.eye);
    m_camera->SetRotateEuler(m_pose.rotation);

    // The dots drift a little way before the eye, wherever it goes.
    constexpr CKEVec3 kFocus{0, 10, 0};
    constexpr float kDotsLead = 0.15f, kDotsStep = 0.01f;
    CKEVec3 ahead;
    // With the eye at the first key point, x = 45.04, the dots centre on x = 45.04 * 0.85 = 38.29.
    m_dots.node->SetTrans(*KEVec3Lerp(&ahead, &m_pose.eye, &kFocus, kDotsLead));
    m_dots.Apply();
    m_dots.Advance(kDotsStep);
}

// Wrapping at a full turn leaves the picture as it is and keeps the angle small, where a float
// still resolves tiny steps.
void CSceneSea::Carousel::Advance(float step) { angle = std::fmod(angle + step, kTwoPi); }

void CSceneSea::Carousel::Apply() const { node->SetRotateEuler({0, angle, 0}); }

int CSceneSea::Render() {
    m_pass->RenderDirect();
    return 0;
}
