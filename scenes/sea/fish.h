#pragma once

#include "math/matrix.h"
#include "math/scalar.h"

class CKaNodeMesh;

/// Moves a mesh node along an arc or a straight line, over and over, facing where it goes. All rates are per frame.
///
/// The scene sets `node`, and then either sets `velocity` and calls `Init` or fills in the path itself.
struct CFish {
    enum eFlags {
        kReserved = 1,  ///< set on some swimmers, and read by nothing
        kFadesNearRestarts = 2,
    };

    /// Sends the swimmer off from `origin`, raised by `yOffset`, in the direction of `velocity`, and lets it swim the
    /// share `preroll` of its period at once.
    void Init(const CKEVec3* origin, float baseSpeed, float turn, float yOffset, float preroll);
    void Update();

    /// For some fifty frames the swimmer darts at up to four times its speed.
    void Startle() { startlePhase = 3.14f; }

    CKaNodeMesh* node = nullptr;  // borrowed from the scene's tree
    int flags = 0;                // eFlags

    CKEVec3 start{0, 0, 0}, startVelocity{0, 0, 0};
    int period = 0;       // frames between restarts
    float turnAngle = 0;  // about y, in radians
    float pitch = 0;
    float speed = 0.1f;
    float speedFactor = KEFRandom(1.25f, 0.9f);  // so that no two keep step

    CKEVec3 position{0, 0, 0}, velocity{0, 0, 0};
    CKEMatrix turnMatrix = cIdenMtx;
    int countdown = 0;       // to the next restart
    float startlePhase = 0;  // runs down through half a sine wave

private:
    void Restart();
    void Move();
    float Heading() const { return std::atan2(velocity.x, velocity.z); }
    float Opacity() const;
};
