#pragma once

#include "engine/mesh/simple_mesh.h"
#include "engine/scene/node.h"

/// A simple mesh with the values that its effect reads. It is drawn as a layered node or by itself, and takes no
/// notice of its transform.
class CKaNodeSimpleMesh final : public CKaNodeBase {
public:
    CKaNodeSimpleMesh() : CKaNodeBase(kSimpleMeshNode) {}

    /// Does nothing, not even for its sons.
    int Update(int, CKaSortNodes*, float) override { return 0; }

    CKaSimpleMesh& GetSimpleMesh() { return *m_mesh; }
    const CKaSimpleMesh& GetSimpleMesh() const { return *m_mesh; }

    std::vector<int> textureIDs;  // for units 0, 1 and so on
    std::vector<CKEVec4> vectors;
    std::vector<CKEMatrix> matrices;

private:
    Ref<CKaSimpleMesh> m_mesh = Ref<CKaSimpleMesh>::Adopt(new CKaSimpleMesh);
};
