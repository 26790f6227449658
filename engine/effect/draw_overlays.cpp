// The draws that need no camera: simple meshes, text and the quad of a post-process.

#include "engine/effect/draw_support.h"
#include "engine/fx/text_node.h"
#include "engine/mesh/drawable.h"
#include "engine/render/post_process.h"
#include "engine/render/render_pass.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/simple_mesh_node.h"
#include "runtime/env/environment.h"

namespace {

/// The "cu_" uniforms of a node that is no mesh node.
void SetNodeUniform(const s_effect2_uniform_unit& binding, GLint location, const std::vector<CKEMatrix>& matrices,
                    const std::vector<CKEVec4>& vectors) {
    // A sampler gets its place in the range as its texture unit. A matrix source whose uniform is
    // not a 4x4 matrix falls through to the test for vectors.
    const int source = binding.source;
    if (kNodeSamplers.Contains(source)) {
        glUniform1i(location, kNodeSamplers.IndexOf(source));
    } else if (kNodeMatrices.Contains(source) && binding.type == kTypeMatrix4) {
        SetArrayUniform(location, matrices, kNodeMatrices.IndexOf(source), binding.Elements());
    } else if (kNodeVectors.Contains(source)) {
        SetArrayUniform(location, vectors, kNodeVectors.IndexOf(source), binding.Elements());
    }
}

GLenum ToGLPrimitive(int primitive) {
    switch (primitive) {
        case kPrimitiveTriangles: return GL_TRIANGLES;
        case kPrimitiveTriangleFan: return GL_TRIANGLE_FAN;
        case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
        case kPrimitiveLines: return GL_LINES;
        default: return GL_POINTS;
    }
}

void SetState(CKaGLRender& renderer, int blendMode, bool depthTest, bool depthWrite, int cullMode) {
    renderer.SetBlendMode(blendMode);
    renderer.SetDepthTest(depthTest);
    renderer.SetDepthWrite(depthWrite);
    renderer.SetCull(cullMode);
}

/// From canvas pixels, with the origin at the top left and y pointing up, into clip space.
skematrix CanvasMatrix(const CKaRenderPass& pass) {
    siPos canvas;
    pass.GetCanvasSize(canvas);
    // On a canvas of 800 by 600, x = 0 maps to -1 and x = 800 to 1, while y = 0 maps to 1 and y =
    // -600 to -1. Text lower on the canvas thus has a more negative y. Neither side of the canvas
    // may be 0.
    return KEMatrixFromAxes({2.0f / canvas.x, 0, 0}, {0, 2.0f / canvas.y, 0}, {0, 0, 1}, {-1, 1, 0});
}

/// A text takes one matrix from each source, whatever the count. The first maps canvas pixels to clip space.
void SetLetterMatrix(GLint location, const std::vector<CKEMatrix>& matrices, size_t index, const CKaPRTBase& target) {
    // An entry that the node lacks is zeroed, so that no matrix of an earlier text stays in the
    // program.
    if (index >= matrices.size()) return SetZeroUniform<skematrix>(location, 1);
    if (index == 0) return SetMatrixUniform(location, matrices[0] * CanvasMatrix(*target.GetPass()));
    SetMatrixUniform(location, matrices[index]);
}

}  // namespace

int CKaEffect2::DrawSimpleMesh(const CKaNodeSimpleMesh* node) {
    const s_eff2_shader* variant = UseVariant();
    if (!variant) return kBrokenProgram;

    const CKaSimpleMesh& mesh = node->GetSimpleMesh();
    ClientArrays arrays(*m_renderer);
    // A channel's index is also its attribute slot. Channels beyond the slots that the renderer
    // has are ignored, as are empty ones and those the shader does not read.
    for (int slot = 0; slot < std::min<int>(mesh.channels.size(), CKaGLRender::kAttribSlots); ++slot) {
        const CKaSimpleCnl& channel = mesh.channels[slot];
        if (variant->Uses(slot) && !channel.values.empty())
            arrays.Feed(slot, channel.components, channel.values.data());
    }

    ForEachUniform(*variant, [node](const s_effect2_uniform_unit& binding, GLint location) {
        SetNodeUniform(binding, location, node->matrices, node->vectors);
    });

    const CKaResMng& resources = *m_renderer->GetEnvi()->GetResManager();
    // Texture i goes to unit i, which is the number that SetNodeUniform gives to the sampler with
    // index i. Changing one of the two requires changing the other.
    for (int unit = 0; unit < std::min<int>(node->textureIDs.size(), CKaGLRender::kTextureUnits); ++unit) {
        m_renderer->BindTexture2D(unit, GLNameOf(resources.FindTexture(nullptr, node->textureIDs[unit])));
    }

    SetState(*m_renderer, mesh.blendMode, mesh.depthTest, mesh.depthWrite, mesh.cullMode);
    glDrawElements(ToGLPrimitive(mesh.primitive), mesh.indices.size(), GL_UNSIGNED_SHORT, mesh.indices.data());
    return 0;
}

int CKaEffect2::DrawWords(const CKaNodeLetter* letter, const CKaPRTBase* target) {
    const TextLayout& layout = letter->GetLayout();
    // Taking the address of the first vertex below needs at least one, so an empty text ends here.
    if (layout.vertices.empty()) return 0;
    const s_eff2_shader* variant = UseVariant();
    if (!variant) return kBrokenProgram;

    constexpr int kSlotGlyphUV = 1;
    ClientArrays arrays(*m_renderer);
    // Position and glyph coordinates are interleaved in sLetterChar, so both feeds start inside
    // the first vertex and step by the size of the whole struct.
    arrays.Feed(kSlotPosition, 2, &layout.vertices[0].x, sizeof(sLetterChar));
    arrays.Feed(kSlotGlyphUV, 2, &layout.vertices[0].u, sizeof(sLetterChar));

    ForEachUniform(*variant, [&](const s_effect2_uniform_unit& binding, GLint location) {
        // Matrices are caught here because the first needs the canvas transform, which
        // SetNodeUniform does not know. Samplers and vectors take the common way, with the
        // letter's colours as the vectors.
        if (kNodeMatrices.Contains(binding.source) && binding.type == kTypeMatrix4) {
            SetLetterMatrix(location, letter->matrices, kNodeMatrices.IndexOf(binding.source), *target);
        } else {
            SetNodeUniform(binding, location, letter->matrices, letter->colors);
        }
    });

    SetState(*m_renderer, kBlendAlpha, true, true, kCullOff);
    const auto& pages = layout.font->GetPages();
    GLint first = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        // The vertices must lie in the order of the font's pages, with a count for each page.
        // Counts of 3, 0 and 2 glyphs draw three glyphs from the start, skip the second page
        // without binding it, and draw two more from where the first three ended.
        const GLsizei count = layout.pageCounts[page] * kVerticesPerGlyph;
        if (count == 0) continue;
        m_renderer->BindTexture2D(0, GLNameOf(pages[page].Get()));
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    return 0;
}

int CKaEffect2::DrawPP(const s_effect_pp* pack) {
    // The corners run top left, top right, bottom left, bottom right and span all of clip space,
    // so no matrix is needed. The texture coordinates have v = 0 at the bottom, as GL does.
    static constexpr skevec3 kPositions[] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    static constexpr skevec2 kUVs[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    static constexpr uint16_t kIndices[] = {0, 1, 3, 0, 3, 2};

    const s_eff2_shader* variant = UseVariant();
    if (!variant) return kBrokenProgram;

    ForEachUniform(*variant, [pack](const s_effect2_uniform_unit& binding, GLint location) {
        if (kScreenSamplers.Contains(binding.source)) {
            glUniform1i(location, kScreenSamplers.IndexOf(binding.source));
        } else if (binding.source == kSourcePostParam && pack->process) {
            SetParameterUniform(location, binding, pack->process->GetParams());
        }
    });
    int unit = 0;
    // The order of the pack's textures decides their units, and the screen samplers above are
    // numbered the same way: the first sampler reads the first texture.
    for (const CKaTexture* texture : pack->textures) m_renderer->BindTexture2D(unit++, GLNameOf(texture));

    ClientArrays arrays(*m_renderer);
    arrays.Feed(kSlotPosition, 3, kPositions);
    arrays.Feed(kSlotUV0, 2, kUVs);
    // The triangles 0, 1, 3 and 0, 3, 2 share the diagonal from top left to bottom right.
    // Blending, depth and culling are not set here, unlike in the other draws of this kind, so
    // whatever is current applies.
    glDrawElements(GL_TRIANGLES, std::size(kIndices), GL_UNSIGNED_SHORT, kIndices);
    return 0;
}
