/*
 * Checks a decoded mesh before other code follows its indices without testing them.
 * HasSoundIndices applies the IsSound overload for each kind of record, and the first failure ends
 * the check. The records are compared with one another's counts, so the mesh must be filled in
 * completely beforehand. Negative indices pass where they mean "none".
 */
#include "engine/mesh/mesh_check.h"

#include <algorithm>
#include <numeric>

#include "engine/mesh/mesh.h"

namespace {

template <class Range, class Predicate>
bool All(const Range& range, Predicate predicate) {
    return std::all_of(std::begin(range), std::end(range), predicate);
}

/// A negative index means "none".
bool IsNoneOrBelow(int index, size_t count) { return index < 0 || static_cast<size_t>(index) < count; }

bool IsSound(const CkmPoly& group, const CkmGeo& geometry, const CKaMesh& mesh) {
    // The instances of a mesh without materials get a plain white one.
    if (!IsNoneOrBelow(group.record.material, std::max<size_t>(mesh.materials.size(), 1))) return false;

    // Indices are read as 16-bit values. An empty group passes, as there is nothing to compare.
    const uint16_t* indices = group.indices.As<uint16_t>();
    return std::all_of(indices, indices + group.indices.count,
                       [&](uint16_t index) { return index < geometry.record.vertexCount; });
}

bool IsSound(const CkmGeo& geometry, const CKaMesh& mesh) {
    const CkmCtrlSkin* skin = mesh.GetSkin(geometry.record.skin);
    // A skin may cover fewer vertices than its geometry, but not more. A skin index that names
    // nothing is accepted.
    if (skin && skin->record.vertexCount > geometry.record.vertexCount) return false;
    return All(geometry.groups, [&](const CkmPoly& group) { return IsSound(group, geometry, mesh); });
}

bool IsSound(const CkmNode& node, const CKaMesh& mesh) {
    const MeshNodeRecord& record = node.record;
    // Nodes are posed in file order, so a parent must come first. The root's parent is never read.
    const auto index = static_cast<size_t>(&node - mesh.nodes.data());
    return (index == 0 || IsNoneOrBelow(record.parent, index)) &&
           IsNoneOrBelow(record.geometry, mesh.geometries.size()) && record.timeline >= 0 &&
           record.timeline < kTimelineCount;
}

bool IsSound(const CkmCtrlSkin& skin, const CKaMesh& mesh) {
    // Vertices take their influences one after another, so the counts must not add up to more than
    // there are: 2, 3 and 1 need six. The 64-bit sum cannot wrap as a narrower one might.
    const uint64_t needed = std::accumulate(skin.influenceCounts.begin(), skin.influenceCounts.end(), uint64_t{0});
    return IsNoneOrBelow(skin.record.geometry, mesh.geometries.size()) && needed <= skin.influences.size() &&
           All(skin.joints, [&](CkmCtrlSkin::Joint joint) {
               return joint.bone < skin.bones.size() && joint.node < mesh.nodes.size();
           });
}

/// It is a tree, and so has no cycle that a walk could enter, if no node has two parents and the root has none.
bool IsSound(const CkmBspTree& tree, const CKaMesh& mesh) {
    std::vector<bool> hasParent(tree.nodes.size());
    const auto adopt = [&](int child) {
        if (child < 0) return true;
        // Two nodes that name only each other pass, yet a walk from the root cannot reach them,
        // since that would take a second parent.
        if (child == 0 || !IsNoneOrBelow(child, tree.nodes.size()) || hasParent[child]) return false;
        hasParent[child] = true;
        return true;
    };
    return All(tree.nodes, [&](const MeshBspRecord& node) {
        if (node.kind == kBspLeaf) return IsNoneOrBelow(node.node, mesh.nodes.size());
        // CBspHelper subtracts kBspSplitX from the kind to index the eye's three coordinates, so
        // another kind would read outside them.
        return node.kind >= kBspSplitX && node.kind <= kBspSplitZ && All(node.children, adopt);
    });
}

bool HasSoundStrings(const CKaMesh& mesh) {
    const auto& block = mesh.stringBlock;
    // This is one past the last terminator. In a block of a, b, 0, c, d it is 3, so offsets 0 to 2
    // pass, while 3 would start a string with no end. Without a terminator it is 0 and no offset
    // passes.
    const size_t terminated = block.rend() - std::find(block.rbegin(), block.rend(), '\0');
    return All(mesh.stringOffsets, [&](uint32_t offset) { return offset < terminated; });
}

}  // namespace

bool HasSoundIndices(const CKaMesh& mesh) {
    const auto isSound = [&](const auto& item) { return IsSound(item, mesh); };
    return All(mesh.geometries, isSound) && All(mesh.nodes, isSound) && All(mesh.skins, isSound) &&
           isSound(mesh.bspTree) && HasSoundStrings(mesh) &&
           All(mesh.drawingList.nodes, [&](int node) { return IsNoneOrBelow(node, mesh.nodes.size()); });
}
