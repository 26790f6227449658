/*
 * Shows a photo on a sphere around the camera. `Init` builds the nodes, loads the sphere and gives
 * it a black texture. In each frame `Update` handles the waiting messages first, then places the
 * camera if a new photo asked for it, raises the brightness, turns the sphere and updates the
 * scene, which `Render` draws. Touches, offsets and modes go to `m_steering`, and `Turn` fetches
 * the resulting angles. Photos posted as pixels and photos from the pack both reach the texture
 * through `ShowPhoto`.
 */
#include "scenes/hdr/hdr_scene.h"

#include <cstdio>
#include <cstring>

#include "engine/render/render_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_upload.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "math/quaternion.h"
#include "math/scalar.h"
#include "runtime/base/log.h"
#include "runtime/bridge/scene_registry.h"

namespace {

constexpr char kPackFile[] = "res.bin";
constexpr char kEffectFiles[] = "s/*.ccf";
constexpr char kSphereFile[] = "bl._mf";
constexpr char kSphereName[] = "ball";
constexpr int kLastPackedPhoto = 99;

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDefaultFov = 90, kMinFov = 10, kMaxFov = 170;
constexpr float kNearPlane = 0.0625f, kFarPlane = 16;
constexpr float kMinCameraDistance = 0.5f, kMaxCameraDistance = 0.9f;
constexpr skevec3 kLookPoint = {0, 0.16f, 0};  // a little up, for more sky than ground

constexpr float kDefaultExposure = 0.99f, kMinExposure = 0.01f, kMaxExposure = 4;
constexpr float kFadeStep = 0.075f, kFadedIn = 0.99f;
constexpr float kTimeStep = 0.05f;
constexpr skevec4 kBackground = {0.3f, 0.3f, 0.3f, 0};

constexpr skevec4 Grey(float level) { return {level, level, level, 1}; }

/// The sphere's custom vector 0.
constexpr skevec4 SphereColor(float exposure) { return {1, 1, 1, exposure}; }

constexpr int kBlankSide = 4;
constexpr size_t kBlankPixels = kBlankSide * kBlankSide;

/// `size` zero bytes; null when memory runs out.
KaBuffer<uint8_t> ZeroBytes(size_t size) {
    KaBuffer<uint8_t> bytes = AllocateBuffer<uint8_t>(size);
    if (bytes) std::memset(bytes.get(), 0, size);
    return bytes;
}

// Registration is a side effect of this initializer, which runs with the other static ones;
// nothing reads the value itself.
[[maybe_unused]] const int kRegistered = GlobalRegisterSceneByName("hdr", nullptr, SceneHDR_);

}  // namespace

CSceneBase* SceneHDR_(ska_entry_param& parameters) {
    parameters.SetAALevel(0);
    parameters.SetColorBit(24);
    parameters.SetDepthBit(16);
    return new (std::nothrow) CSceneHDR;
}

// --- Start

int CSceneHDR::Init() {
    Envi().OpenRes(kPackFile, kAgentPack);
    Envi().OpenRes(nullptr, kAgentFolder);
    if (!Envi().GetFileAgent(kAgentPack)) KaLog(kLogError, "hdr pack %s is missing", kPackFile);
    Envi().LoadCCFShader(kEffectFiles);

    if (!CreateNodes()) return -1;
    setFOV(kDefaultFov);
    // `CreatePhotoTexture` binds its texture to the material that comes with the mesh, so the mesh
    // has to be bound first.
    LoadSphere();
    CreatePhotoTexture();
    m_scene->GetParams().SetParamV4("ClearColor", &kBackground);
    return 0;
}

bool CSceneHDR::CreateNodes() {
    m_scene = Envi().GetSceneManager()->CreateScene();
    if (!m_scene) return false;
    m_camera = m_scene->GetRootNode()->CreateSon_Camera(nullptr, 0);
    m_sphere = m_scene->GetRootNode()->CreateSon_Mesh(nullptr, 0);
    if (!m_camera || !m_sphere) return false;
    // `ApplySettings` overwrites element 0 without asking whether it is there.
    m_sphere->customVectors.push_back(SphereColor(kDefaultExposure));
    m_sphere->SetDiffuse(Grey(m_brightness));

    // The pass is created after everything else that can fail here: a null `m_pass` tells `Update`
    // and `Render` to leave the other pointers alone.
    m_pass = Envi().GetSceneManager()->CreateRenderPass("rp");
    if (m_pass) m_pass->BindCamera(m_camera);
    return m_pass != nullptr;
}

void CSceneHDR::LoadSphere() {
    if (Envi().GetResManager()->LoadMesh(kSphereFile, kSphereName) < 0) {
        KaLog(kLogError, "hdr mesh %s of %s is missing or damaged", kSphereFile, kPackFile);
        return;
    }
    m_sphere->BindMesh(kSphereName, 0);
    const CVaryingMatl* material = m_sphere->GetMaterial(0);
    // The mesh stays only if its first material has an effect that the renderer accepts.
    if (material && Envi().GetRender()->CallEffect(material->GetEffect())) return;
    KaLog(kLogError, "hdr %s of %s is missing", material ? "effect" : "material", kSphereFile);
    m_sphere->BindMesh(nullptr);  // or the engine would draw it with its default effect
}

/// Black until a photo comes.
void CSceneHDR::CreatePhotoTexture() {
    CKaResMng& resources = *Envi().GetResManager();
    // Room for four bytes a pixel, of which RGB 888 reads three.
    const int id = resources.LoadTextureMem(ZeroBytes(kBlankPixels * sizeof(uint32_t)), kBlankSide, kBlankSide,
                                            kFormatRGB888, kTextureMipmapped);
    m_photo = resources.FindTexture(nullptr, id);
    if (CVaryingMatl* material = m_sphere->GetMaterial(0)) material->BindStaticTexture(0, m_photo);

    CKaImage black(kFormatRGB565, kWrapClamp);
    black.Append(kBlankSide, kBlankSide, ZeroBytes(kBlankPixels * sizeof(uint16_t)));
    ShowPhoto(black);
}

/// The camera keeps its place until the next photo arrives as pixels.
void CSceneHDR::setFOV(float degrees) {
    const float fov = KEFClamp(degrees, kMinFov, kMaxFov) * kRadiansPerDegree;
    // At 90 degrees 1 / tan(45) is 1 and is cut to 0.9; at 120 it is about 0.58 and stands; at 170
    // it is about 0.09 and is raised to 0.5.
    m_cameraDistance = KEFClamp(1 / std::tan(fov / 2), kMinCameraDistance, kMaxCameraDistance);
    m_camera->SetPerspective(fov, kNearPlane, kFarPlane);
}

// --- Messages

int CSceneHDR::OnMsg(s_scene_msg& message) {
    switch (message.type) {
        case kHdrTouchDown:
            if (const auto point = _convertPressPoint(message)) m_steering.Press(*point);
            break;
        case kHdrTouchMove:
            if (const auto point = _convertPressPoint(message)) m_steering.Move(*point);
            break;
        case kHdrTouchUp: m_steering.Release(); break;
        case kHdrOffset: m_steering.SetOffset(message.d0); break;
        case kHdrSettings: ApplySettings(message); break;
        case kMsgImage: ReceivePhoto(message); break;
        case kHdrPackedPhoto:
            if (const auto number = MessageInt(message.d0)) LoadPackedPhoto(*number);
            break;
        default: break;
    }
    return 0;
}

std::optional<skevec2> CSceneHDR::_convertPressPoint(const s_scene_msg& message) const {
    const auto x = MessageFloat(message.d0), y = MessageFloat(message.d1);
    // A view without a size would mean dividing by zero. In a view 1080 wide, x = 270 becomes 270
    // / 1080 * 2 - 1 = -0.5.
    if (!x || !y || Width() <= 0 || Height() <= 0) return std::nullopt;
    return skevec2{*x / Width() * 2 - 1, *y / Height() * 2 - 1};
}

void CSceneHDR::ApplySettings(const s_scene_msg& message) {
    const auto fov = MessageFloat(message.d0), exposure = MessageFloat(message.d1);
    const auto controlMode = MessageInt(message.d2), touchMode = MessageInt(message.d3);
    // All four values are read before the first is applied, so a bad one leaves the settings as
    // they were.
    if (!fov || !exposure || !controlMode || !touchMode) return;

    setFOV(*fov);
    m_sphere->customVectors[0] = SphereColor(KEFClamp(*exposure, kMinExposure, kMaxExposure));
    m_steering.SetModes(*controlMode, *touchMode);
}

void CSceneHDR::ReceivePhoto(s_scene_msg& message) {
    int32_t height = 0;
    const int width = msg_d2i(message.d1, &height);
    const int format = msg_d2i(message.d2, nullptr);
    CKaImage photo(format, kWrapClamp);
    photo.Append(width, height, message.buffer.Take());

    KaLog(kLogInfo, "hdr image received %d ,w=%d", format, width);
    KaLog(kLogInfo, "hdr image rec2 %d", LogHandle(m_photo));
    if (!ShowPhoto(photo)) {
        KaLog(kLogError, "hdr image refused");
        return;
    }
    KaLog(kLogInfo, "hdr image ok");
    // Placing waits until `Update` has handled all its messages, so a field of view that arrives
    // later in the same batch still sets the distance.
    m_cameraNeedsPlacing = true;
    // `FadeIn` runs in the same frame, and so the photo first shows at 0.075.
    m_brightness = 0;
}

void CSceneHDR::LoadPackedPhoto(int number) {
    Ref<CKaImage> photo;
    if (number >= 0 && number <= kLastPackedPhoto) {
        // Seven bytes: two digits, the extension and the terminator. The range check keeps the
        // number to two digits, so 7 becomes 07.zaz.
        char name[sizeof "00.zaz"];
        std::snprintf(name, sizeof name, "%02d.zaz", number);
        KaLog(kLogInfo, "hdr image id=%d, %s", number, name);
        Envi().GetResManager()->LoadImage(&photo, name);
    }
    // The photo is shown by an argument of the log call, so this line does more than log. A number
    // out of range leaves `photo` null and is reported as not found.
    KaLog(kLogInfo, "%s", photo && ShowPhoto(*photo) ? "hdr image over" : "hdr image not found");
}

bool CSceneHDR::ShowPhoto(const CKaImage& photo) {
    if (!m_photo || photo.HasEmptyLevel() || !CanUpload(photo)) return false;
    m_photo->Update(&photo, kTextureMipmapped);
    return true;
}

// --- Frames

int CSceneHDR::Update() {
    if (!m_pass) return 0;
    for (s_scene_msg& message : Messages()) OnMsg(message);
    IsAspectChanged(nullptr);
    // The flag starts out true, so the first frame places the camera too; the exchange clears it.
    if (std::exchange(m_cameraNeedsPlacing, false)) PlaceCamera();
    FadeIn();
    Turn();
    m_scene->Update(0, m_pass, kTimeStep);
    return 0;
}

int CSceneHDR::Render() {
    if (m_pass) m_pass->RenderDirect();
    return 0;
}

void CSceneHDR::PlaceCamera() {
    m_steering.Interrupt();
    m_camera->SetTrans({0, 0, -m_cameraDistance});
    m_camera->LookPoint(kLookPoint);
}

void CSceneHDR::FadeIn() {
    if (m_brightness >= kFadedIn) return;
    // From 0, thirteen steps reach 0.975 and the fourteenth is held at 1, after which the colour
    // is not set again.
    m_brightness = std::min(m_brightness + kFadeStep, 1.0f);
    m_sphere->SetDiffuse(Grey(m_brightness));
}

void CSceneHDR::Turn() {
    // `Advance` moves the steering on by a frame, so a second call in one frame would double the
    // speed of coasting and easing.
    const skevec2 angles = m_steering.Advance();
    const CKEQuaternion yaw(0, -angles.x, 0), pitch(angles.y, 0, 0);
    m_sphere->SetRotateQuaternion(pitch * yaw);
}
