/*
 * Moves mesh geometry into GL buffers and frees them again. Each unskinned geometry gets one
 * vertex buffer for its streams, named in `positions`, and an index buffer per group; skinned
 * geometry is passed over. Binding goes through the renderer's cache, which DeleteBuffer keeps
 * true.
 */
#include "engine/mesh/mesh.h"
#include "engine/render/renderer.h"
#include "runtime/base/log.h"

namespace {

/// Lays the geometry's streams out one after another in the bound vertex buffer.
void UploadVertices(CkmGeo& geometry) {
    size_t size = 0;
    for (SXBuffer* stream : geometry.Streams()) {
        // Streams of 1200 and 800 bytes get offsets 0 and 1200 in a buffer of 2000. The full size
        // is needed first because glBufferSubData cannot enlarge a buffer.
        stream->offset = size;
        size += stream->ByteSize();
    }
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STATIC_DRAW);
    for (const SXBuffer* stream : geometry.Streams()) {
        if (stream->data) glBufferSubData(GL_ARRAY_BUFFER, stream->offset, stream->ByteSize(), stream->data.get());
    }
}

}  // namespace

int CKaGLRender::InitMesh(CKaMesh* mesh) {
    for (CkmGeo& geometry : mesh->geometries) {
        if (geometry.IsSkinned()) continue;

        glGenBuffers(1, &geometry.positions.glName);
        BindVertexBuffer(geometry.positions.glName);
        UploadVertices(geometry);

        for (CkmPoly& group : geometry.groups) {
            SXBuffer& indices = group.indices;
            glGenBuffers(1, &indices.glName);
            BindIndexBuffer(indices.glName);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.ByteSize(), indices.data.get(), GL_STATIC_DRAW);
            group.drawable.SetVBO(true);
        }
    }
    // With a buffer still bound, GL would read a client-memory pointer as an offset into it.
    BindVertexBuffer(0);
    BindIndexBuffer(0);
    return 0;
}

int CKaGLRender::ReleaseMesh(CKaMesh* mesh) {
    KaLog(kLogWarning, "KE_GR:Free Mesh %d", LogHandle(mesh));
    for (CkmGeo& geometry : mesh->geometries) {
        for (SXBuffer* stream : geometry.Streams()) DeleteBuffer(stream->glName);
        for (CkmPoly& group : geometry.groups) DeleteBuffer(group.indices.glName);
    }
    return 0;
}

void CKaGLRender::DeleteBuffer(GLuint& name) {
    if (!name) return;
    glDeleteBuffers(1, &name);
    // GL drops a deleted buffer from its binding, so the cache goes to 0 without a call.
    for (CachedBuffer* bound : {&m_vertexBuffer, &m_indexBuffer}) {
        if (bound->Get() == name) bound->Change(0);
    }
    name = 0;
}
