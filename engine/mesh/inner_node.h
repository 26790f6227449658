#pragma once

#include <array>

#include "engine/mesh/tracks.h"
#include "math/matrix.h"

/// The values that an inner node's tracks last gave. A cross-fade starts from them.
struct s_laststatus {
    skevec3 scale, translation;
    skequat rotation;
    float visibility;
};

/// The fixed parts of an inner node's transform. Those that the file leaves out change nothing.
struct StaticParts {
    skevec3 scalePivot{}, scale{1, 1, 1}, scaleOffset{}, rotationPivot{};
    skequat orientation = cQuatE, rotation = cQuatE;
    skevec3 rotationOffset{}, translation{};
};

/// A node of a mesh file's own hierarchy. Its local transform is
///
///     -scalePivot, SCALE, +scalePivot, scaleOffset, -rotationPivot, ROTATION, orientation, +rotationPivot,
///     rotationOffset, TRANSLATION
///
/// where a track may stand in for each part in capitals. Every run of fixed parts is baked into one matrix, and a short
/// program lists those matrices and the tracks in order.
struct CkmNode {
    /// The codes of the program, beside the indices of the baked matrices.
    enum eOperation : int16_t { kScale = -1, kRotate = -2, kTranslate = -3, kEnd = 127 };
    static constexpr int kVisible = 255;
    static constexpr uint32_t kStaticParts = 0xFF;
    static constexpr uint32_t kTransformTracks = kNodeScaleTrack | kNodeRotationTrack | kNodeTranslationTrack;

    MeshNodeRecord record{};
    std::array<int16_t, 8> program{};
    std::array<skematrix, 3> baked{};
    CkmAnimData scaleTrack, rotationTrack, translationTrack, visibilityTrack;

    /// 0 for none.
    int BillboardKind() const { return (record.flags & kNodeBillboardMask) >> kNodeBillboardShift; }

    bool HasTracks() const { return record.flags & (kTransformTracks | kNodeVisibilityTrack); }
    /// False if the local matrix is the identity for want of any part.
    bool HasTransform() const { return record.flags & (kStaticParts | kTransformTracks); }

    /// Writes the program for the record's flags.
    void BuildProgram(const StaticParts& parts);

    /// Samples the transform tracks into `pose`, of which the share `blend` stays as it was.
    void Animate(float time, float blend, s_laststatus* pose) const;
    /// The local matrix in a pose. A billboard's rotation R becomes bbA * R * bbB; give both or neither.
    skematrix Compose(const s_laststatus& pose, const skematrix* bbA, const skematrix* bbB) const;
    /// Animate, then Compose. Returns 0.
    int GetMatrix(CKEMatrix* out, float time, float blend, s_laststatus* last, const skematrix* bbA,
                  const skematrix* bbB) const;

    /// Samples the visibility track in the same way. Returns kVisible or 0.
    int GetVisible(float time, float blend, s_laststatus* last) const;
};
