#pragma once

#include <string>

#include "content/kit/picture.h"
#include "content/sea/effects.h"
#include "content/sea/studio/model.h"
#include "content/writers/mesh_writer.h"

// From models and pictures to the files of the pack.
namespace sea {

/// kMultiply is drawn among the opaque things, and multiplies the colour below by the fragment's.
enum eBlend : int16_t { kOpaque = 0, kTranslucent = 1, kMultiply = 2, kAdditive = 3 };

/// The texture that every lit effect takes as its second.
constexpr char kCausticsTexture[] = "caustics";

/// All materials are one-sided: the engine draws a translucent, two-sided group twice.
MaterialDesc Material(eEffect effect, eBlend blend, const std::array<std::string, kMaterialUnits>& textures = {});

/// A mesh of nothing but its root node.
MeshDesc EmptyMesh();

/// Adds a node that draws a model in one call, and returns the node's index. The engine serves no vertex colours, so
/// they travel in place of the normals.
int AddPart(MeshDesc& mesh, const Model& model, const MaterialDesc& material, NodeDesc node = {});

/// Gives the part a second material, with which its triangles are drawn once more.
void AddPass(MeshDesc& mesh, int part, const MaterialDesc& material);

/// For a part that its effect moves: all that is within `reach` along each axis.
MeshBounds BoundsAround(Vec3 middle, float reach);

/// A joint of a creature, in the pose in which it is modelled.
struct Joint {
    int parent;  // an earlier joint, or -1
    Vec3 position;
    /// The turn about x, y and z, in degrees, as the stroke's phase runs from 0 to 2 pi.
    std::function<Vec3(float phase)> swing;
};

/// A vertex follows `from`, and `to` by the share `blend`.
struct Binding {
    int from, to;
    float blend;
};

/// The binding at a place along a chain of joints. Each link names the place where its joint alone rules.
struct Link {
    float at;
    int joint;
};
Binding BindToChain(float at, const std::vector<Link>& chain);

/// A skinned swimmer whose one sequence loops through a stroke.
struct Creature {
    std::string texture;
    Model flesh, fins;  // the fins are translucent, and may be empty
    std::vector<Joint> joints;
    std::function<Binding(const Vertex&)> bind;
    float strokeLength;  // on the timeline
};

MeshDesc CreatureMesh(const Creature& creature);

/// The turn of `Frame::At` with these angles about x, y and z.
skequat Quaternion(Vec3 degrees);

/// Keys the turn about x, y and z, in degrees, at even steps of t from 0 to 1.
TrackDesc RotationTrack(float length, int steps, const std::function<Vec3(float t)>& turn);

constexpr skevec3 ToRecord(Vec3 v) { return {v.x, v.y, v.z}; }

void AddMesh(PackWriter& pack, const std::string& name, const MeshDesc& mesh);
void AddTexture(PackWriter& pack, const std::string& name, const Picture& picture, const ZazOptions& options = {});

/// For a picture with alpha that does not tile.
constexpr ZazOptions kCutout{4, 78, kZazClamp, kZazClamp};

}  // namespace sea
