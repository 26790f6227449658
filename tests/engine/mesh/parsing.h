#pragma once

#include "content/writers/mesh_writer.h"
#include "engine/mesh/mesh_loader.h"
#include "tests/support/log_capture.h"

/// Null when the loader refuses the file.
inline Ref<CKaMesh> Parse(const Bytes& file) {
    Ref<CKaMesh> mesh;
    CKaMeshLoader().ParseMeshFromMem(file.data(), static_cast<int>(file.size()), &mesh);
    return mesh;
}

/// The same, without a word in the log.
inline Ref<CKaMesh> Parse(const MeshDesc& mesh) {
    const LogCapture silence;
    return Parse(WriteMesh(mesh));
}
