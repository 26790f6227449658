#include "content/hdr/sphere.h"

#include "content/hdr/panorama.h"

namespace {

constexpr int kSectors = 96;
constexpr int kBands = 48;
constexpr int16_t kPhotoEffect = 1;  // photo.ccf

/// The first and the last meridian coincide: one has the picture's left edge and the other its right edge.
void AddVertex(GeometryDesc& geometry, int meridian, int parallel) {
    const bool isPole = parallel == 0 || parallel == kBands;
    const float v = static_cast<float>(parallel) / kBands;
    const kit::Vec3 position = isPole ? kit::Vec3{0, parallel == 0 ? 1.0f : -1.0f, 0}
                                      : DirectionAt({static_cast<float>(meridian % kSectors) / kSectors, v});
    geometry.positions.push_back({position.x, position.y, position.z});
    // A pole's vertex is the tip of one sector, and stands above its middle so that the picture is not sheared.
    geometry.uv0.push_back({(meridian + (isPole ? 0.5f : 0.0f)) / kSectors, v});
}

/// Counter-clockwise, as seen from inside.
void AddFacet(std::vector<uint16_t>& indices, int sector, int band) {
    const auto vertex = [&](int right, int down) {
        return static_cast<uint16_t>((band + down) * (kSectors + 1) + sector + right);
    };
    if (band == 0) {
        indices.insert(indices.end(), {vertex(0, 0), vertex(0, 1), vertex(1, 1)});
        return;
    }
    indices.insert(indices.end(), {vertex(0, 0), vertex(0, 1), vertex(1, 0)});
    if (band < kBands - 1) indices.insert(indices.end(), {vertex(1, 0), vertex(0, 1), vertex(1, 1)});
}

}  // namespace

MeshDesc MakeSphere() {
    MeshDesc mesh;
    MaterialDesc& material = mesh.materials.emplace_back();
    material.name = "photo";
    material.effect = kPhotoEffect;

    GeometryDesc& geometry = mesh.geometries.emplace_back();
    for (int parallel = 0; parallel <= kBands; ++parallel) {
        for (int meridian = 0; meridian <= kSectors; ++meridian) AddVertex(geometry, meridian, parallel);
    }
    GroupDesc& group = geometry.groups.emplace_back();
    for (int band = 0; band < kBands; ++band) {
        for (int sector = 0; sector < kSectors; ++sector) AddFacet(group.indices, sector, band);
    }

    NodeDesc& node = mesh.nodes.emplace_back();
    node.name = "sphere";
    node.geometry = 0;
    return mesh;
}
