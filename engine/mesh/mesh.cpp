/*
 * Looks up a loaded mesh's strings and named records, and gives up its renderer resources at the
 * end. Each Find method goes through FindLast, which resolves name indices with GetStaticStr.
 */
#include "engine/mesh/mesh.h"

#include "engine/render/renderer.h"
#include "runtime/base/string_helpers.h"
#include "runtime/env/environment.h"

namespace {

int NameOf(const s_ckm_sequ& sequence) { return sequence.name; }

// Sequences hold their name directly, so the plain overload above wins for them.
template <class Item>
int NameOf(const Item& item) {
    return item.record.name;
}

template <class Item>
int FindLast(const CKaMesh& mesh, const std::vector<Item>& items, const char* name) {
    // Searching from the back makes the last duplicate win, and an empty list gives -1 at once.
    int index = static_cast<int>(items.size()) - 1;
    while (index >= 0 && KaSF::StrCmpI(mesh.GetStaticStr(NameOf(items[index])), name) != 0) --index;
    return index;
}

}  // namespace

CKaMesh::~CKaMesh() {
    if (CKaGLRender* renderer = m_envi ? m_envi->FindRender() : nullptr) renderer->ReleaseMesh(this);
}

const char* CKaMesh::GetStaticStr(int index) const {
    // The cast turns a negative index into a huge one, so one comparison rejects both ends.
    return static_cast<size_t>(index) < stringOffsets.size() ? &stringBlock[stringOffsets[index]] : "";
}

int CKaMesh::FindNode(const char* name) const { return FindLast(*this, nodes, name); }
int CKaMesh::FindSequence(const char* name) const { return FindLast(*this, sequences, name); }
int CKaMesh::FindCamera(const char* name) const { return FindLast(*this, cameras, name); }
int CKaMesh::FindMaterial(const char* name) const { return FindLast(*this, materials, name); }
