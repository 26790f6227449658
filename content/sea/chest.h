#pragma once

#include "content/sea/assembly.h"
#include "content/sea/studio/lighting.h"

namespace sea {

/// The treasure chest. Its one sequence starts with the lid shut and ends with it open, which is how it rests.
class Chest {
public:
    Chest();

    /// In world space, with the lid open.
    Model Whole() const;

    /// Adds the mesh "box".
    void AddTo(PackWriter& pack, const MaterialDesc& wood, const Lighting& lighting) const;

private:
    /// Where the open lid is.
    Frame OpenLid() const;

    Frame m_pose;
    Model m_body, m_gold;  // in world space
    Model m_lid;           // about its hinge, shut
};

}  // namespace sea
