#pragma once

#include <vector>

#include "engine/mesh/mesh_format.h"

/// The keys of one animated value: a visibility (1 component), a vector (3) or a rotation (4).
struct CkmAnimData {
    int components = 0;
    std::vector<float> times;     // ascending
    std::vector<float> values;    // `components` for each key
    std::vector<uint8_t> kinds;   // the eTrackKind of the segment that starts at each key
    std::vector<float> tangents;  // as in the file; no interpolation reads them

    bool IsEmpty() const { return times.empty(); }

    /// Writes the value at `time`, holding the first and last keys beyond the ends. Returns -1, and writes nothing,
    /// when there are no keys.
    int GetData(float time, float* out) const;
};

/// A named span of the mesh's animation time.
struct s_ckm_sequ : MeshSequenceRecord {
    float GetDuration() const { return end - start; }
    /// The time at a fraction of the span, and back; only the latter is clamped.
    float GetTimeAbs(float fraction) const { return start + GetDuration() * fraction; }
    float GetTimePct(float time) const;
    /// Brings a time back into the span as the mode says.
    float GetNextTime(float time) const;
};
using CkmSequence = s_ckm_sequ;
