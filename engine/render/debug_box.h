/*
 * Hands a culling box to the line drawing of its base class, one edge for each index below
 * GetLineNumber, taking the end points from the box last given to SetCullInfo.
 */
#pragma once

#include <iterator>

#include "engine/mesh/drawable.h"
#include "engine/scene/mesh_node.h"

/// The twelve edges of a culling box, in red.
class CKaDebugCollisionBox final : public CKaLineInterfaceBase {
public:
    void SetMatrix(const CKEMatrix& view, const CKEMatrix& projection) {
        m_view = view;
        m_projection = projection;
    }
    void SetCullInfo(const sNodeCullInfo& box) { m_box = box; }

    int GetLineNumber() const override { return std::size(kEdges); }

    void GetLines(int index, CKEVec3& from, CKEVec3& to, CKEVec4& fromColor, CKEVec4& toColor) const override {
        from = m_box.corners[kEdges[index][0]];
        to = m_box.corners[kEdges[index][1]];
        fromColor = toColor = {1, 0, 0, 1};
    }

private:
    // The corner numbers of an edge differ in a single bit, as in 1-3 or 3-7, and each bit
    // accounts for four edges.
    static constexpr uint8_t kEdges[][2] = {{0, 1}, {1, 3}, {2, 0}, {3, 2}, {4, 5}, {5, 7},
                                            {6, 4}, {7, 6}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

    sNodeCullInfo m_box{};
};
