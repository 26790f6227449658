/*
 * Hands out node indices one at a time, either from a stored list or by a depth-first walk of a
 * tree. A non-null m_list selects the list, and both Init calls set it. In a walk, m_path runs
 * from the root to the current leaf and is empty once the walk has ended.
 */
#include "engine/mesh/drawing_order.h"

namespace {

constexpr size_t kUsualDepth = 32;

}  // namespace

void CBspHelper::Init(const CkmNSKM* list, const skevec3*, const skematrix*, const skematrix*) {
    m_list = list;
    m_cursor = 0;
}

void CBspHelper::Init(const CkmBspTree* tree, const skevec3* eye, const skematrix* world, const skematrix*) {
    m_list = nullptr;
    m_tree = tree;
    m_path.clear();
    m_path.reserve(kUsualDepth);
    if (tree->nodes.empty()) return;

    skematrix toLocal = cIdenMtx;
    KEMatrixInverse(&toLocal, world, nullptr);
    m_eye = KETransformPoint(toLocal, *eye);
    m_path.push_back({0, 0});
    DescendToLeaf();
}

int CBspHelper::GetIndex() {
    int index = -1;
    if (m_list) {
        if (m_cursor < m_list->nodes.size()) index = m_list->nodes[m_cursor];
    } else if (!m_path.empty()) {
        index = m_tree->nodes[m_path.back().node].node;
    }
    // A negative entry stays current, so only a call to Next gets past it.
    if (index >= 0) Next();
    return index;
}

void CBspHelper::Next() {
    if (m_list) {
        ++m_cursor;
    } else if (!m_path.empty()) {
        m_path.pop_back();
        DescendToLeaf();
    }
}

void CBspHelper::DescendToLeaf() {
    while (!m_path.empty()) {
        _bh& top = m_path.back();
        const MeshBspRecord& node = m_tree->nodes[top.node];
        if (node.kind == kBspLeaf) return;
        if (top.state == 2) {
            m_path.pop_back();
            continue;
        }
        // The second child lies above the split, so it is the far one for an eye below.
        const float eye[] = {m_eye.x, m_eye.y, m_eye.z};
        // With the split at 5 and the eye at 2, far is 1: children[1] is entered first, then
        // children[0], and state 2 pops the node.
        const int far = node.split > eye[node.kind - kBspSplitX];
        const int child = node.children[top.state++ == 0 ? far : 1 - far];
        // The push may move the stack, so `top` is not to be used after it.
        if (child >= 0) m_path.push_back({child, 0});
    }
}
