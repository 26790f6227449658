#pragma once

#include <vector>

#include "engine/mesh/mesh.h"

/// One instance's copy of a skinned geometry's positions and normals.
struct ska_vvtx {
    SXBuffer positions, normals;

    /// Starts as a copy of the geometry. Returns 0.
    int Bind(const CkmGeo* geometry);

    /// Rewrites the copy as the skin deforms the geometry. `joints` holds a matrix for each of the skin's joints.
    void Deform(const CkmGeo& geometry, const CkmCtrlSkin& skin, const skematrix* joints);
};

/// The skinned copies of one mesh node.
class CVaryingVertex {
public:
    /// Makes a copy of each skinned geometry of the mesh, which may be null. Returns 0.
    int Bind(const CKaMesh* mesh);

    /// How many copies there are.
    int GetCount() const { return m_count; }
    /// Null for a geometry that has no copy.
    const ska_vvtx* GetUnit(int geometry) const;

    /// Deforms every copy. `nodeMatrix(index)` gives the world matrix of an inner node of the bound mesh.
    template <class NodeMatrix>
    void Deform(const CKaMesh& mesh, NodeMatrix nodeMatrix) {
        for (size_t index = 0; index < m_units.size(); ++index) {
            const CkmGeo& geometry = mesh.geometries[index];
            const CkmCtrlSkin* skin = mesh.GetSkin(geometry.record.skin);
            if (!skin) continue;

            skematrix* matrix = m_joints.data();
            for (const CkmCtrlSkin::Joint joint : skin->joints)
                *matrix++ = skin->bones[joint.bone] * nodeMatrix(joint.node);
            m_units[index].Deform(geometry, *skin, m_joints.data());
        }
    }

private:
    int m_count = 0;
    std::vector<ska_vvtx> m_units;    // one for each geometry, unless none is skinned
    std::vector<skematrix> m_joints;  // room for the largest skin
};
