/*
 * Turns the fixed parts and tracks of an inner node into its local matrix. BuildProgram runs once
 * the record's flags are set and multiplies neighbouring fixed parts together. For each pose,
 * Animate samples the tracks into the caller's status, and Compose multiplies the program's
 * factors from left to right. The status is both the start of a cross-fade and its result, so a
 * caller keeps it from one call to the next.
 */
#include "engine/mesh/inner_node.h"

#include "math/quaternion.h"
#include "math/scalar.h"

namespace {

// At or below this share the old pose is not read, so a status that was never filled in does no
// harm there.
constexpr float kLeastBlend = 1e-9f;
constexpr float kVisibleAbove = 0.9f;

skematrix Translation(const skevec3& v) {
    skematrix m;
    return *KEMatrixTranslationV3(&m, &v);
}

skematrix Scaling(const skevec3& v) {
    skematrix m;
    return *KEMatrixScalingV3(&m, &v);
}

skematrix Rotation(const skequat& q) {
    skematrix m;
    return *KEMatrixRotationQuaternion(&m, &q);
}

/// Folds fixed parts into the current baked matrix, which a track then closes.
class ProgramWriter {
public:
    explicit ProgramWriter(CkmNode& node) : m_node(node) {
        // kEnd fills the array first, so the program is terminated wherever it stops. Code 0 with
        // an identity matrix then serves a node that has no parts at all.
        node.program.fill(CkmNode::kEnd);
        node.program[0] = 0;
        node.baked.fill(cIdenMtx);
    }

    void Fixed(const skematrix& part) {
        // A code is written only when a run of fixed parts begins; later parts of the run just
        // multiply into the same matrix. Translation comes last, so there are at most three runs
        // and three tracks: six codes of the eight, and three baked matrices.
        if (m_length == 0 || m_node.program[m_length - 1] != m_group) m_node.program[m_length++] = m_group;
        m_node.baked[m_group] *= part;
    }

    void Track(CkmNode::eOperation operation) {
        m_node.program[m_length++] = operation;
        // The next fixed part must open a new matrix, as it applies after the track. A scale pivot
        // with a scale track gives 0, -1, 1, 127.
        ++m_group;
    }

private:
    CkmNode& m_node;
    int m_length = 0;
    int16_t m_group = 0;
};

void AnimateVector(const CkmAnimData& track, float time, float blend, skevec3* last) {
    float values[3];
    // Without a sample the old value stays.
    if (track.GetData(time, values) < 0) return;
    // With a sample of 10, an old value of 20 and a blend of 0.25, the result is 12.5.
    const skevec3 sampled = CKEVec3(values);
    *last = blend > kLeastBlend ? sampled + (*last - sampled) * blend : sampled;
}

void AnimateRotation(const CkmAnimData& track, float time, float blend, skequat* last) {
    float values[4];
    if (track.GetData(time, values) < 0) return;
    CKEQuaternion sampled(values);
    if (blend > kLeastBlend) KEQuatSlerp(&sampled, &sampled, last, blend);
    *last = sampled;
}

}  // namespace

void CkmNode::BuildProgram(const StaticParts& parts) {
    const auto has = [this](uint32_t flags) { return (record.flags & flags) != 0; };
    ProgramWriter writer(*this);

    if (has(kNodeScalePivot)) writer.Fixed(Translation(-parts.scalePivot));
    if (has(kNodeScaleTrack)) {
        writer.Track(kScale);
    } else if (has(kNodeScale)) {
        writer.Fixed(Scaling(parts.scale));
    }

    if (has(kNodeScalePivot | kNodeScaleOffset | kNodeRotationPivot)) {
        // Neighbouring translations simply add up. With scale pivot 2 and rotation pivot 5 the
        // three moves are -2, -3 and +5, which cancel when nothing scales or turns.
        writer.Fixed(Translation(parts.scalePivot + parts.scaleOffset - parts.rotationPivot));
    }
    // A billboard needs this step even without a track, because its two matrices are known only in
    // Compose.
    if (has(kNodeRotationTrack | kNodeBillboardMask)) {
        writer.Track(kRotate);
    } else if (has(kNodeRotation)) {
        writer.Fixed(Rotation(parts.rotation));
    }

    if (has(kNodeRotationPivot | kNodeOrientation | kNodeRotationOffset)) {
        writer.Fixed(Rotation(parts.orientation) * Translation(parts.rotationPivot + parts.rotationOffset));
    }
    if (has(kNodeTranslationTrack)) {
        writer.Track(kTranslate);
    } else if (has(kNodeTranslation)) {
        writer.Fixed(Translation(parts.translation));
    }
}

void CkmNode::Animate(float time, float blend, s_laststatus* pose) const {
    AnimateVector(scaleTrack, time, blend, &pose->scale);
    AnimateRotation(rotationTrack, time, blend, &pose->rotation);
    AnimateVector(translationTrack, time, blend, &pose->translation);
}

skematrix CkmNode::Compose(const s_laststatus& pose, const skematrix* bbA, const skematrix* bbB) const {
    // A track without keys stands for no change.
    const auto factorOf = [&](int operation) -> skematrix {
        switch (operation) {
            case kScale: return scaleTrack.IsEmpty() ? cIdenMtx : Scaling(pose.scale);
            case kTranslate: return translationTrack.IsEmpty() ? cIdenMtx : Translation(pose.translation);
            case kRotate: {
                const skematrix turn = rotationTrack.IsEmpty() ? cIdenMtx : Rotation(pose.rotation);
                return bbA ? *bbA * turn * *bbB : turn;
            }
            default: return baked[operation];
        }
    };

    skematrix local = factorOf(program[0]);
    // BuildProgram must have run, as it writes the kEnd that stops this loop.
    for (size_t step = 1; program[step] != kEnd; ++step) local *= factorOf(program[step]);
    return local;
}

int CkmNode::GetMatrix(CKEMatrix* out, float time, float blend, s_laststatus* last, const skematrix* bbA,
                       const skematrix* bbB) const {
    Animate(time, blend, last);
    *out = Compose(*last, bbA, bbB);
    return 0;
}

int CkmNode::GetVisible(float time, float blend, s_laststatus* last) const {
    float visibility = 1;
    if (visibilityTrack.GetData(time, &visibility) == 0 && blend > kLeastBlend) {
        visibility = KEFLerp(visibility, last->visibility, blend);
    }
    // The blended value is kept, not the yes or no, so a fade goes on smoothly. From 0 towards 1,
    // a blend of 0.2 gives 0.8, still hidden, and 0.05 gives 0.95, visible.
    last->visibility = visibility;
    return visibility > kVisibleAbove ? kVisible : 0;
}
