#pragma once

#include <vector>

#include "engine/mesh/mesh.h"

/// Yields the inner nodes of a mesh in the order to draw them. Reuse one, and its stack is allocated only once.
class CBspHelper {
public:
    /// Follows a drawing list, which is the same for every eye.
    void Init(const CkmNSKM* list, const skevec3* = nullptr, const skematrix* = nullptr, const skematrix* = nullptr);
    /// Walks a tree from far to near, for an eye in world space and a mesh placed by `world`.
    void Init(const CkmBspTree* tree, const skevec3* eye, const skematrix* world, const skematrix* = nullptr);

    /// Returns the current node and moves on. Negative at the end, and at an entry that names no node.
    int GetIndex();
    void Next();

private:
    /// A tree node on the path to the current leaf.
    struct _bh {
        int node;
        int state;  // of a split: how many of its children have been entered
    };

    void DescendToLeaf();

    const CkmNSKM* m_list = nullptr;
    size_t m_cursor = 0;

    const CkmBspTree* m_tree = nullptr;
    CKEVec3 m_eye{0, 0, 0};  // in the mesh's space
    std::vector<_bh> m_path;
};
