/*
 * Draws indexed meshes and plain lines with the shader variant that the effect selects. A mesh
 * draw feeds the vertex streams, binds the index buffer, fills the uniforms, binds the textures
 * and then issues one or two draw calls, depending on which faces are wanted. The uniforms are
 * driven by the shader: ForEachUniform passes each binding to MeshUniforms, which picks the value
 * from the node, its material, its scene or the target. Lines take their matrices from the line
 * object and are drawn one at a time, since each has its own colour.
 */
#include "engine/effect/draw_support.h"
#include "engine/mesh/material.h"
#include "engine/render/render_target.h"
#include "engine/scene/light_node.h"
#include "engine/scene/scene.h"

namespace {

/// By eVertexType.
constexpr GLenum kVertexTypes[] = {GL_BYTE, GL_SHORT, GL_FLOAT, GL_FIXED};

/// Points the attributes that the program reads at the group's streams. One without a stream gets a constant.
void FeedVertices(CKaGLRender& renderer, const s_eff2_shader& variant, const CKaPolyInterfaceBase& poly) {
    unsigned arrays = 0;
    // Visits the set bits from the lowest up, clearing one per round: 0b1010 gives slot 1, then
    // slot 3. The position is included even if the program does not read it, because its turn
    // binds the buffer. As glVertexAttribPointer records the buffer bound at that moment,
    // kSlotPosition has to be lower than the other slots in use.
    for (unsigned wanted = variant.usedSlots | 1u << kSlotPosition; wanted != 0; wanted &= wanted - 1) {
        const int slot = __builtin_ctz(wanted);
        int components = 0, type = 0, stride = 0;
        const void* data = nullptr;
        const int buffer = poly.GetVB(slot, &components, &type, &stride, &data);
        if (buffer < 0) {
            // GL reads this constant only while the slot's array is disabled, so the slot must
            // stay out of the mask given to SetAttribArrays.
            glVertexAttrib4fv(slot, CKEVec4(slot == kSlotTangent ? 1.0f : 0.0f));
            continue;
        }
        if (slot == kSlotPosition) renderer.BindVertexBuffer(buffer);  // the other streams share it
        glVertexAttribPointer(slot, components, kVertexTypes[type], GL_FALSE, 0, data);
        arrays |= 1u << slot;
    }
    renderer.SetAttribArrays(arrays);
}

void BindTextures(CKaGLRender& renderer, const CVaryingMatl* material, const CKaPRTBase& target) {
    CKaTexture* textures[kMaterialUnits] = {};
    if (material) material->GetTxuPointer(textures, target.GetPass());
    // Null entries are passed on as well rather than skipped, so every material unit is set anew
    // for each draw.
    for (int unit = kMaterialUnits - 1; unit >= 0; --unit) renderer.BindTexture2D(unit, GLNameOf(textures[unit]));
}

/// In view space, with the constant attenuation in w.
skevec4 LightPosition(const CKaNodeLight* light, const skematrix& view) {
    constexpr float kNoLightAttenuation = 0.0001f;  // not 0, since shaders divide by it
    if (!light) return {0, 0, 0, kNoLightAttenuation};

    // A directional light's position serves as its direction: it is normalized and transformed as
    // a direction. For a light that is neither directional nor a point light the position stays 0.
    skevec3 position{};
    if (light->GetType() == kLightDirectional)
        position = KETransformDirection(view, KENormalized(light->GetWorldPos()));
    if (light->GetType() == kLightPoint) position = KETransformPoint(view, light->GetWorldPos());
    return {position.x, position.y, position.z, light->GetAttenuation().x};
}

/// With a point light's linear attenuation in w.
skevec4 LightColor(const CKaNodeLight* light) {
    // A missing light gets a black colour, so its slot can still be filled like the others.
    if (!light) return {};
    const CKEVec4& color = light->GetDiffuse();
    return {color.x, color.y, color.z, light->GetType() == kLightPoint ? light->GetAttenuation().y : 0};
}

/// The values of a mesh draw. Each is worked out only if a uniform asks for it.
class MeshUniforms {
public:
    MeshUniforms(const CKaNodeInterfaceBase& node, const CKaPRTBase& target)
        : m_node(node), m_target(target), m_world(node.GetNodeMatrix()) {}

    void operator()(const s_effect2_uniform_unit& binding, GLint location) const {
        switch (binding.source) {
            // The world matrix stands on the left of the product, so it is applied to a vertex
            // before the view and projection.
            case kSourceWorldViewProj: return SetMatrixUniform(location, AfterWorld(*m_target.GetViewPrjMtx()));
            case kSourceWorldView: return SetMatrixUniform(location, AfterWorld(*m_target.GetViewMtx()));
            case kSourceProj: return SetUniform(location, m_target.GetPrjMtx());
            case kSourceViewProj: return SetUniform(location, m_target.GetViewPrjMtx());
            case kSourceWorld: return SetUniform(location, m_world ? m_world : &cIdenMtx);
            case kSourceView: return SetUniform(location, m_target.GetViewMtx());
            case kSourceDiffuse: return SetDiffuse(location);
            case kSourceLightPositions:
            case kSourceLightColors: return SetLights(location, binding);
            case kSourceSceneParam: return SetSceneParameter(location, binding);
            default: return SetElements(location, binding.source, binding.Elements());
        }
    }

private:
    skematrix AfterWorld(const skematrix& matrix) const { return m_world ? *m_world * matrix : matrix; }

    void SetDiffuse(GLint location) const {
        CKEVec4 diffuse;
        m_node.GetDiffuse(&diffuse);
        SetUniform(location, &diffuse);
    }

    void SetLights(GLint location, const s_effect2_uniform_unit& binding) const {
        skevec4 values[kLightsPerNode];
        // Works out all slots of the node, used or not, and then sends no more than the shader's
        // array can hold.
        for (int slot = 0; slot < kLightsPerNode; ++slot) {
            const CKaNodeLight* light = m_node.GetLight(slot)->light;
            values[slot] =
                binding.source == kSourceLightColors ? LightColor(light) : LightPosition(light, *m_target.GetViewMtx());
        }
        SetUniform(location, values, std::min<size_t>(binding.Elements(), kLightsPerNode));
    }

    void SetSceneParameter(GLint location, const s_effect2_uniform_unit& binding) const {
        // Without a scene the uniform is not touched and keeps what the program last had.
        if (CKaScene* scene = m_node.GetScene()) SetParameterUniform(location, binding, scene->GetParams());
    }

    // Tells by the range of the source what the uniform wants, and the offset in that range picks
    // the sampler's unit or the node's or material's entry. A source outside all the ranges sets
    // nothing.
    void SetElements(GLint location, int source, size_t count) const {
        if (kMaterialSamplers.Contains(source)) {
            glUniform1i(location, kMaterialSamplers.IndexOf(source));
        } else if (kNodeMatrices.Contains(source)) {
            SetOrZero(location, m_node.GetCusMtx(kNodeMatrices.IndexOf(source), static_cast<int>(count)), count);
        } else if (kNodeVectors.Contains(source)) {
            SetOrZero(location, m_node.GetCusVec(kNodeVectors.IndexOf(source), static_cast<int>(count)), count);
        } else if (kMaterialMatrices.Contains(source)) {
            SetArrayUniform(location, Material().GetUniMatrices(), kMaterialMatrices.IndexOf(source), count);
        } else if (kMaterialVectors.Contains(source)) {
            SetArrayUniform(location, Material().GetUniVectors(), kMaterialVectors.IndexOf(source), count);
        }
    }

    // Gives an empty material in place of null, so that SetElements need not tell the cases apart.
    // It is static because a reference to it is returned.
    const CVaryingMatl& Material() const {
        static const CVaryingMatl kNone;
        const CVaryingMatl* material = m_node.GetMaterial();
        return material ? *material : kNone;
    }

    // Writes zeros for a null pointer instead of leaving the uniform alone, since a GL program
    // keeps its uniform values and would show those of the node drawn before.
    template <class Value>
    static void SetOrZero(GLint location, const Value* values, size_t count) {
        values ? SetUniform(location, values, count) : SetZeroUniform<Value>(location, count);
    }

    const CKaNodeInterfaceBase& m_node;
    const CKaPRTBase& m_target;
    const skematrix* m_world;  // null for the identity
};

}  // namespace

int CKaEffect2::DrawPoly(const CKaPolyInterfaceBase* poly, const CKaNodeInterfaceBase* node, const CKaPRTBase* target,
                         int mode) {
    const s_eff2_shader* variant = UseVariant(node->GetHint());
    if (!variant) return kBrokenProgram;

    int count = 0, type = 0, reserved = 0;
    const void* indices = nullptr;
    const int indexBuffer = poly->GetIB(&count, &type, &reserved, &indices);
    // Leaves before any stream, uniform or texture is set.
    if (count == 0) return 0;

    FeedVertices(*m_renderer, *variant, *poly);
    m_renderer->BindIndexBuffer(indexBuffer);
    ForEachUniform(*variant, MeshUniforms(*node, *target));
    BindTextures(*m_renderer, node->GetMaterial(), *target);

    const auto draw = [&](eCullMode cull) {
        m_renderer->SetCull(cull);
        // If an index buffer is bound, GL takes the pointer as an offset into it, otherwise as an
        // address in memory. It must therefore come from the same GetIB call as the buffer.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices);
        m_drawCount += count;
    };
    // A mirror reverses the winding.
    const bool mirrored = target->CheckFlag(kTargetMirrored);
    const eCullMode frontFaces = mirrored ? kCullKeepClockwise : kCullKeepCounterClockwise;
    const eCullMode backFaces = mirrored ? kCullKeepCounterClockwise : kCullKeepClockwise;

    // In the two-pass mode the back faces go first, so that blended front faces land on top of
    // them. That mode counts the indices twice: 300 add 600 to m_drawCount. A mode not named here
    // draws nothing.
    if (mode == kFacesAll) draw(kCullOff);
    if (mode == kFacesBackThenFront) draw(backFaces);
    if (mode == kFacesBackThenFront || mode == kFacesFront) draw(frontFaces);
    return 0;
}

int CKaEffect2::DrawLines(const CKaLineInterfaceBase* lines) {
    const s_eff2_shader* variant = UseVariant();
    if (!variant) return kBrokenProgram;

    CKEMatrix view, projection;
    lines->GetMatries(&view, &projection);
    // Remembers where the colour goes, because it changes with each line, while the other uniforms
    // are set once.
    GLint colorLocation = -1;  // which GL ignores
    ForEachUniform(*variant, [&](const s_effect2_uniform_unit& binding, GLint location) {
        if (binding.source == kSourceWorldViewProj) SetMatrixUniform(location, view * projection);
        if (binding.source == kMaterialSamplers.first) glUniform1i(location, 0);
        if (binding.source == kSourceDiffuse) colorLocation = location;
    });

    static constexpr uint16_t kIndices[] = {0, 1};
    CKEVec3 ends[2];
    ClientArrays arrays(*m_renderer);
    // The array is fed before it has any content. GL reads client memory at each draw call, so
    // GetLines can overwrite the same two ends for every line, and they must outlive the loop.
    arrays.Feed(kSlotPosition, 3, ends);
    for (int line = 0; line < lines->GetLineNumber(); ++line) {
        CKEVec4 color, unusedColor;
        lines->GetLines(line, ends[0], ends[1], color, unusedColor);
        SetUniform(colorLocation, &color);
        glDrawElements(GL_LINES, 2, GL_UNSIGNED_SHORT, kIndices);
    }
    return 0;
}
