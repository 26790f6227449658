/*
 * Builds the meshes, materials and animation tracks that go into a pack. Descriptions live in flat
 * lists and refer to each other by index, so most steps append an item and pass on its position.
 * Static parts are added one by one to an empty mesh, while a creature's models are merged into
 * one geometry, with a node for each joint and one or two joint influences for each vertex. Vertex
 * data is rounded on the way in, and the finished descriptions are serialised as they enter the
 * pack.
 */
#include "content/sea/assembly.h"

#include "math/quaternion.h"

namespace sea {
namespace {

template <class T>
int Push(std::vector<T>& list, const T& item) {
    list.push_back(item);
    return static_cast<int>(list.size()) - 1;
}

/// Cleared of bits that nobody could see, a mesh packs to half the size.
skevec3 Rounded(Vec3 v, float steps) {
    return ToRecord(Vec3{std::round(v.x * steps), std::round(v.y * steps), std::round(v.z * steps)} / steps);
}

skevec2 Rounded(Vec2 v, float steps) { return {std::round(v.x * steps) / steps, std::round(v.y * steps) / steps}; }

// The member pointer picks what fills the normal stream: colours for static parts, true normals
// for creatures.
GeometryDesc Streams(const Model& model, Vec3 Vertex::*normalStream) {
    GeometryDesc geometry;
    for (const Vertex& vertex : model.vertices) {
        // The steps are powers of two, so a rounded value is a short binary fraction whose float
        // ends in zero bits.
        geometry.positions.push_back(Rounded(vertex.position, 512));
        geometry.normals.push_back(Rounded(vertex.*normalStream, 256));
        geometry.uv0.push_back(Rounded(vertex.uv, 2048));
        geometry.uv1.push_back(Rounded(vertex.extra, 2048));
    }
    return geometry;
}

/// The root comes before the joints.
constexpr uint8_t NodeOf(int joint) { return static_cast<uint8_t>(joint + 1); }

std::vector<MeshInfluence> Influences(Binding binding) {
    const auto influence = [](int joint, long weight) {
        return MeshInfluence{static_cast<uint8_t>(joint), NodeOf(joint), static_cast<uint16_t>(weight)};
    };
    // The second weight is what the first leaves of 65535, so the sum is exact: a blend of 0.25
    // gives `to` 16384 and `from` 49151. A blend that rounds to either end yields a single
    // influence, so no zero weight is stored. The blend must lie within 0 to 1.
    const long share = std::lround(binding.blend * UINT16_MAX);
    if (share == 0 || share == UINT16_MAX) return {influence(share == 0 ? binding.from : binding.to, UINT16_MAX)};
    return {influence(binding.from, UINT16_MAX - share), influence(binding.to, share)};
}

// The mesh must hold nothing but its root when this is called, or the indices from NodeOf would
// name the wrong nodes.
void AddSkeleton(MeshDesc& mesh, SkinDesc& skin, const Creature& creature) {
    constexpr int kKeysPerStroke = 20;
    for (const Joint& joint : creature.joints) {
        const Vec3 p = joint.position;
        // The inverse of the joint's rest pose, which is a plain shift because joints are modelled
        // unturned. It brings a vertex into the joint's own space.
        skin.bones.push_back({{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1}});

        NodeDesc node;
        node.parent = NodeOf(joint.parent);
        // Joint positions are all in the model's space but a node's is relative to its parent, so
        // the parent's is taken off. A parent of -1 becomes node 0, the root.
        node.translation = ToRecord(joint.parent < 0 ? p : p - creature.joints[joint.parent].position);
        node.rotationTrack =
            RotationTrack(creature.strokeLength, kKeysPerStroke, [&](float t) { return joint.swing(kTau * t); });
        mesh.nodes.push_back(node);
    }
    mesh.sequences.push_back({"swim", kSequenceLoop, 0, creature.strokeLength});
}

}  // namespace

MaterialDesc Material(eEffect effect, eBlend blend, const std::array<std::string, kMaterialUnits>& textures) {
    MaterialDesc material;
    material.effect = effect;
    material.flags = kMaterialOneSided;
    material.blendMode = blend;
    material.textures = textures;
    return material;
}

MeshDesc EmptyMesh() {
    MeshDesc mesh;
    mesh.nodes.push_back({"root", -1});
    return mesh;
}

int AddPart(MeshDesc& mesh, const Model& model, const MaterialDesc& material, NodeDesc node) {
    GeometryDesc geometry = Streams(model, &Vertex::color);
    geometry.groups.push_back({Push(mesh.materials, material), model.indices});
    // Push stores a copy, so the group has to be in place before this.
    node.geometry = Push(mesh.geometries, geometry);
    return Push(mesh.nodes, node);
}

// `part` is the node index that AddPart returned. The new group copies the first one's indices and
// shares its vertices.
void AddPass(MeshDesc& mesh, int part, const MaterialDesc& material) {
    std::vector<GroupDesc>& groups = mesh.geometries[mesh.nodes[part].geometry].groups;
    groups.push_back({Push(mesh.materials, material), groups.front().indices});
}

MeshBounds BoundsAround(Vec3 middle, float reach) {
    return BoundsOf({ToRecord(middle - Grey(reach)), ToRecord(middle + Grey(reach))});
}

Binding BindToChain(float at, const std::vector<Link>& chain) {
    // Walks to the pair of links around `at`; places beyond either end stay with the end joint, as
    // the blend is clamped. Links at 0, 2 and 6 with `at` = 3 give the second and third joints and
    // a blend of 0.25. The chain needs at least two links, in rising order of `at`.
    size_t i = 0;
    while (i + 2 < chain.size() && at > chain[i + 1].at) ++i;
    return {chain[i].joint, chain[i + 1].joint, Saturate((at - chain[i].at) / (chain[i + 1].at - chain[i].at))};
}

MeshDesc CreatureMesh(const Creature& creature) {
    // The fins go first: a creature that is fading writes no depth, and its flesh must still cover them.
    Model whole = creature.fins;
    whole.Add(creature.flesh);
    const auto firstOfFlesh = whole.indices.begin() + creature.fins.indices.size();

    MeshDesc mesh = EmptyMesh();
    GeometryDesc geometry = Streams(whole, &Vertex::normal);
    const auto addGroup = [&](eBlend blend, auto first, auto last) {
        // A creature without fins gets no empty group and no unused material.
        if (first == last) return;
        const MaterialDesc material = Material(kEffectCreature, blend, {creature.texture, kCausticsTexture});
        geometry.groups.push_back({Push(mesh.materials, material), {first, last}});
    };
    addGroup(kTranslucent, whole.indices.begin(), firstOfFlesh);
    addGroup(kOpaque, firstOfFlesh, whole.indices.end());

    SkinDesc skin;
    AddSkeleton(mesh, skin, creature);
    // Influences are matched to vertices by position, so this must walk the same merged list as
    // the streams.
    for (const Vertex& vertex : whole.vertices) skin.influences.push_back(Influences(creature.bind(vertex)));

    NodeDesc node;
    node.skin = geometry.skin = Push(mesh.skins, skin);
    mesh.geometries.push_back(geometry);
    mesh.drawingList.push_back(Push(mesh.nodes, node));
    return mesh;
}

skequat Quaternion(Vec3 degrees) {
    const skevec3 angles = ToRecord(degrees * Radians(1));
    skequat turn;
    return *KEQuatFromEuler(&turn, &angles);
}

TrackDesc RotationTrack(float length, int steps, const std::function<Vec3(float)>& turn) {
    TrackDesc track;
    // Both ends are keyed, so 20 steps make 21 keys, and a turn that is equal at t = 0 and t = 1
    // loops without a jump.
    for (int step = 0; step <= steps; ++step) {
        const float t = float(step) / steps;
        const skequat q = Quaternion(turn(t));
        track.keys.push_back({t * length, {q.x, q.y, q.z, q.w}});
    }
    return track;
}

void AddMesh(PackWriter& pack, const std::string& name, const MeshDesc& mesh) {
    pack.AddFile(name + ".mf", WriteMesh(mesh), kPackLzma);
}

void AddTexture(PackWriter& pack, const std::string& name, const Picture& picture, const ZazOptions& options) {
    // JPEG levels are compressed already, so the LZMA flag that meshes get is not passed.
    pack.AddFile(name + ".zaz", ToZaz(picture, options));
}

}  // namespace sea
