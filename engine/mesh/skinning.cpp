/*
 * Deforms skinned geometry into copies that belong to one instance. CVaryingVertex::Bind makes the
 * copies and room for the joint matrices of the largest skin; ska_vvtx::Deform then fills a copy
 * from the geometry's rest pose, so repeated calls do not build on one another.
 */
#include "engine/mesh/skinning.h"

#include <algorithm>

int ska_vvtx::Bind(const CkmGeo* geometry) {
    positions.Clone(&geometry->positions);
    normals.Clone(&geometry->normals);
    return 0;
}

void ska_vvtx::Deform(const CkmGeo& geometry, const CkmCtrlSkin& skin, const skematrix* joints) {
    const skevec3* restPositions = geometry.positions.As<skevec3>();
    const skevec3* restNormals = geometry.normals.As<skevec3>();
    skevec3* outPositions = positions.As<skevec3>();
    skevec3* outNormals = normals.As<skevec3>();
    if (!outPositions) return;

    // Blending the matrices first costs one transform a vertex, however many influences it has.
    const CkmCtrlSkin::Influence* influence = skin.influences.data();
    // The influences of all vertices lie end to end, and the pointer runs on from vertex to
    // vertex: counts 2, 1 give the first vertex influences 0 and 1, the second influence 2.
    for (size_t vertex = 0; vertex < skin.influenceCounts.size(); ++vertex) {
        skematrix blend{};
        for (const auto* end = influence + skin.influenceCounts[vertex]; influence != end; ++influence) {
            const skematrix& joint = joints[influence->joint];
#pragma GCC unroll 16
            for (int i = 0; i < 16; ++i) blend.m[i] += joint.m[i] * influence->weight;
        }
        outPositions[vertex] = KETransformPoint(blend, restPositions[vertex]);
        if (outNormals) outNormals[vertex] = KETransformDirection(blend, restNormals[vertex]);
    }
}

int CVaryingVertex::Bind(const CKaMesh* mesh) {
    *this = {};
    if (!mesh) return 0;

    for (size_t index = 0; index < mesh->geometries.size(); ++index) {
        const CkmGeo& geometry = mesh->geometries[index];
        if (!geometry.IsSkinned()) continue;

        // Sized to all geometries, skinned or not, so that a unit has the index of its geometry.
        m_units.resize(mesh->geometries.size());
        m_units[index].Bind(&geometry);
        ++m_count;
        if (const CkmCtrlSkin* skin = mesh->GetSkin(geometry.record.skin)) {
            m_joints.resize(std::max(m_joints.size(), skin->joints.size()));
        }
    }
    return 0;
}

const ska_vvtx* CVaryingVertex::GetUnit(int geometry) const {
    // A negative index becomes a huge size_t and fails the same comparison.
    const bool exists = static_cast<size_t>(geometry) < m_units.size() && m_units[geometry].positions.data;
    return exists ? &m_units[geometry] : nullptr;
}
