#pragma once

#include <array>

#include "runtime/bridge/scene_base.h"
#include "scenes/sea/camera_path.h"
#include "scenes/sea/fish.h"

class CKaNodeBase;
class CKaNodeCamera;
class CKaRenderPass;
class CKaScene;

/// What the host may send. Any other type is ignored, and so is a message whose values are not finite.
enum eSeaMessage {
    kSeaTouch = 16,   ///< d0, d1: the point, in pixels from the top left. Startles fish and reopens the chest.
    kSeaScroll = 20,  ///< d0: the home screen's scroll position, from 0 to 1.
};

/// The undersea wallpaper: a wreck and a chest on the sand, fish, and the sun above. Everything moves by fixed steps
/// per frame. A mesh that the pack lacks is simply not seen.
class CSceneSea final : public CSceneBase {
public:
    /// All return 0.
    int Init() override;
    int Exit() override { return 0; }
    int Update() override;
    int Render() override;
    int OnMsg(s_scene_msg& msg);

private:
    void LoadResources();
    CKaNodeMesh* AddMesh(const char* mesh, CKaNodeBase* parent = nullptr);
    CKaNodeMesh* AddScenery(const char* mesh, const CKEVec4& fog, const CKEVec4& light, const CKEVec4& diffuse);
    void CreateCamera();
    void CreateScenery();
    void CreateSky();
    void CreateShafts();
    void CreateDots();
    void CreateBigSwimmers();
    void CreateRay();
    void CreateSmallFish();

    void OnTouch(float px, float py);
    /// From pixels to fractions of the surface.
    void _convertPressPoint(float& x, float& y, float px, float py) const;

    void MoveSwimmers();
    void MoveWater();
    void MoveCamera();

    // All borrowed from the environment, which outlives their use.
    CKaRenderPass* m_pass = nullptr;
    CKaScene* m_scene = nullptr;
    CKaNodeCamera* m_camera = nullptr;
    CKaNodeMesh *m_floor = nullptr, *m_boat = nullptr, *m_box = nullptr, *m_sky = nullptr;

    /// A group of nodes that turns about its y axis.
    struct Carousel {
        CKaNodeBase* node = nullptr;
        float angle = 0;

        void Advance(float step);
        void Apply() const;
    };
    std::array<Carousel, 2> m_shafts;
    Carousel m_dots;

    // Each draws its speed as it is constructed, so their order decides which is the quicker.
    std::array<CFish, 3> m_bigSwimmers;
    std::array<CFish, 10> m_smallFish;
    CFish m_ray;

    float m_skyScroll = 0, m_causticsScroll = 0;  // wrap from 1 to 0
    float m_scrollPosition = 0;
    CameraPose m_pose = CameraGoal(0);
};

/// The factory of the scene "sea". Asks for a 16-bit, anti-aliased frame buffer.
CSceneBase* Scenesea(ska_entry_param& parameters);
