#pragma once

#include <optional>

#include "runtime/bridge/scene_base.h"
#include "scenes/hdr/steering.h"

class CKaImage;
class CKaNodeCamera;
class CKaNodeMesh;
class CKaRenderPass;
class CKaScene;
class CKaTexture;

/// What the host may post besides `kMsgImage`, which brings a photo that then fades in from black.
/// A message is ignored when a value that it uses is not finite or does not fit its type.
enum eHdrMessage {
    kHdrTouchDown = 16,  ///< d0, d1: the point, in pixels from the top left.
    kHdrTouchMove = 17,  ///< The same.
    kHdrTouchUp = 18,
    kHdrOffset = 19,       ///< d0: the home screen's position, 0 to 1.
    kHdrSettings = 20,     ///< d0 field of view in degrees, d1 exposure, d2 eControlMode, d3 eTouchMode.
    kHdrPackedPhoto = 40,  ///< d0: the number of a photo in the pack, 0 to 99. It appears at once.
};

/// A photo on the inside of a sphere, which touches and the home screen's scrolling turn around the camera.
class CSceneHDR final : public CSceneBase {
public:
    /// Without its resources the scene still runs, and shows the clear colour. Returns 0, or -1 when memory runs out.
    int Init() override;
    /// Does nothing: the environment owns every engine object.
    int Exit() override { return 0; }
    int Update() override;
    int Render() override;

private:
    int OnMsg(s_scene_msg& message);
    std::optional<skevec2> _convertPressPoint(const s_scene_msg& message) const;
    void ApplySettings(const s_scene_msg& message);
    void ReceivePhoto(s_scene_msg& message);
    void LoadPackedPhoto(int number);
    /// False, with the picture left as it is, unless all of `photo` is there and fits a texture.
    bool ShowPhoto(const CKaImage& photo);

    bool CreateNodes();
    void LoadSphere();
    void CreatePhotoTexture();
    void setFOV(float degrees);
    void PlaceCamera();
    void FadeIn();
    void Turn();

    // Borrowed from the environment. The pass is set last, and is null when `Init` has failed.
    CKaScene* m_scene = nullptr;
    CKaNodeCamera* m_camera = nullptr;
    CKaNodeMesh* m_sphere = nullptr;
    CKaTexture* m_photo = nullptr;
    CKaRenderPass* m_pass = nullptr;

    Steering m_steering;
    float m_cameraDistance = 0;  // behind the sphere's centre
    bool m_cameraNeedsPlacing = true;
    float m_brightness = 0;  // of the fade, 0 to 1
};

/// The factory of the scene "hdr".
CSceneBase* SceneHDR_(ska_entry_param& parameters);
