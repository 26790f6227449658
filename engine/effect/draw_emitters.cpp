// Particles and ribbons are drawn from fixed vertex tables. A vertex carries only its corner and the index of its
// element; the elements themselves travel in uniform arrays, a batch at a time, so no vertex is ever rewritten.

#include "engine/effect/draw_support.h"
#include "engine/fx/particles.h"
#include "engine/fx/ribbons.h"
#include "engine/mesh/drawable.h"
#include "engine/render/render_target.h"
#include "engine/scene/node.h"

namespace {

constexpr int kBatchSize = 32;
constexpr int kIndicesPerQuad = 6;

// In a quad vertex x and y are the corner and z is the element's index in its batch. A strip
// vertex has the side, -1 or 1, in x and the index in y.
struct VertexTables {
    skevec3 quads[kBatchSize][4];
    uint16_t quadIndices[kBatchSize][kIndicesPerQuad];
    skevec2 strip[kBatchSize][2];
};

constexpr VertexTables MakeVertexTables() {
    constexpr skevec2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    constexpr int kCornerOrder[kIndicesPerQuad] = {0, 2, 1, 0, 3, 2};

    VertexTables tables{};
    for (int element = 0; element < kBatchSize; ++element) {
        const auto index = static_cast<float>(element);
        for (int i = 0; i < 4; ++i) tables.quads[element][i] = {kCorners[i].x, kCorners[i].y, index};
        // Each element owns four consecutive vertices, so element 2 gets the indices 8, 10, 9, 8,
        // 11, 10. The highest index, 127, fits easily into 16 bits.
        for (int i = 0; i < kIndicesPerQuad; ++i) tables.quadIndices[element][i] = 4 * element + kCornerOrder[i];
        tables.strip[element][0] = {-1, index};
        tables.strip[element][1] = {1, index};
    }
    return tables;
}

constexpr VertexTables kTables = MakeVertexTables();

/// An element has up to five vectors, and each goes to the array with one of these "emt_" numbers.
constexpr int kMostArrays = 5;
using ArrayNumbers = std::array<int, kMostArrays>;
using Element = std::array<skevec4, kMostArrays>;

// The order must match that of the vectors in the Element which the draw adds: the fourth vector
// of a particle, for example, goes to the array numbered 16.
constexpr ArrayNumbers kParticleArrays = {0, 1, 2, 16, 17};  // position, colour, extra, the two axes
constexpr ArrayNumbers kRibbonArrays = {0, 1, 2, 3, -1};     // position, colour, texture, half width

constexpr skevec4 Widen(const skevec3& v) { return {v.x, v.y, v.z, 0}; }

/// What carries the elements of a nest into the world. For billboards only the node's translation counts.
skematrix PlacementOf(const EmitterNest& nest, const EmitterSettings& settings) {
    skematrix placement = cIdenMtx;
    if (settings.space != kEmitInNode) return placement;
    // This compares by order, so the values of the emit flags matter: those below kEmitBillboards
    // take the node's whole matrix, the rest just its translation.
    if (settings.flags < kEmitBillboards) return nest.GetOwnerMatrix();

    const skevec3 translation = KEMatrixRow3(nest.GetOwnerMatrix(), kTranslationRow);
    return *KEMatrixTranslationV3(&placement, &translation);
}

}  // namespace

// Collects up to kBatchSize elements, one array per vector, and sends them as uniforms. The draw
// functions get the variant from UseVariant first, since the constructor already sets uniforms and
// looks up the locations of the arrays.
class CKaEffect2::EmitterBatch {
public:
    /// Sets everything that stays the same from batch to batch.
    EmitterBatch(const CKaEffect2& effect, const s_eff2_shader& variant, const ArrayNumbers& numbers,
                 const CKaTexture* texture, const CKaPRTBase& target) {
        effect.m_renderer->BindTexture2D(0, GLNameOf(texture));
        effect.m_renderer->SetCull(kCullOff);
        m_locations.fill(-1);
        effect.ForEachUniform(variant, [&](const s_effect2_uniform_unit& binding, GLint location) {
            if (binding.source == kSourceViewProj) SetUniform(location, target.GetViewPrjMtx());
            if (binding.source == kScreenSamplers.first) glUniform1i(location, 0);
            for (int array = 0; array < kMostArrays; ++array) {
                // The first test keeps an unused entry of -1 from matching the source just before
                // the emitter arrays.
                if (numbers[array] >= 0 && binding.source == kSourceEmitterArrays + numbers[array]) {
                    m_locations[array] = location;
                }
            }
        });
    }

    int Size() const { return m_size; }

    // Does not check for room. The caller has to upload as soon as Size() reaches kBatchSize, or
    // the next element would be written past the arrays.
    void Add(const Element& element) {
        for (int array = 0; array < kMostArrays; ++array) m_arrays[array][m_size] = element[array];
        ++m_size;
    }

    /// Hands the elements to the shader and starts anew. Returns how many there were.
    int Upload() {
        // An array that the shader does not use has kept its location of -1 and is skipped,
        // although Add fills it all the same.
        for (int array = 0; array < kMostArrays; ++array) {
            if (m_locations[array] >= 0) SetUniform(m_locations[array], m_arrays[array], m_size);
        }
        return std::exchange(m_size, 0);
    }

private:
    std::array<GLint, kMostArrays> m_locations;
    skevec4 m_arrays[kMostArrays][kBatchSize];
    int m_size = 0;
};

int CKaEffect2::DrawPtc(const CKaPtcNest* nest, const CKaPRTBase* target) {
    const s_eff2_shader* variant = UseVariant();
    if (!variant) return kBrokenProgram;

    const CKaPtcParam& settings = *nest->GetParam();
    EmitterBatch batch(*this, *variant, kParticleArrays, settings.texture.Get(), *target);
    ClientArrays arrays(*m_renderer);
    arrays.Feed(kSlotPosition, 3, kTables.quads);
    const auto draw = [&] {
        // Upload runs while the arguments are evaluated, so the uniforms are in place before GL
        // draws. Its result gives the index count: 5 particles make 30 indices.
        glDrawElements(GL_TRIANGLES, batch.Upload() * kIndicesPerQuad, GL_UNSIGNED_SHORT, kTables.quadIndices);
    };

    constexpr skevec4 kExtra = {0.5f, 0.5f, 0.5f, 0.5f};
    const skematrix placement = PlacementOf(*nest, settings);
    const skematrix& billboard = *target->GetBillMtx(0);
    const bool ownAxes = settings.flags == kEmitOwnAxes;
    for (const CKaPtcUnit& particle : nest->GetParticles()) {
        CKEVec4 color;
        CKEVec2 size;
        settings.CountColor(&color, particle.life);
        settings.CountScale(&size, particle.life);
        // Particles with their own axes are turned by the placement. The others take rows 0 and 2
        // of the target's billboard matrix, the same for the whole nest.
        const skevec3 across = ownAxes ? KETransformDirection(placement, particle.side) : KEMatrixRow3(billboard, 0);
        const skevec3 along =
            ownAxes ? KETransformDirection(placement, particle.direction) : KEMatrixRow3(billboard, 2);

        batch.Add({Widen(KETransformPoint(placement, particle.position)), color, kExtra, Widen(across * size.x),
                   Widen(along * size.y)});
        if (batch.Size() == kBatchSize) draw();
    }
    // Draws the rest that did not fill a batch. With 70 particles the loop draws 32 twice and this
    // draws 6.
    if (batch.Size() > 0) draw();
    return 0;
}

int CKaEffect2::DrawRib(const CKaRibbonNest* nest, const CKaPRTBase* target) {
    const s_eff2_shader* variant = UseVariant();
    if (!variant) return kBrokenProgram;

    const CKaRibParam& settings = *nest->GetParam();
    EmitterBatch batch(*this, *variant, kRibbonArrays, settings.texture.Get(), *target);
    ClientArrays arrays(*m_renderer);
    arrays.Feed(kSlotPosition, 2, kTables.strip);
    const auto draw = [&] { glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * batch.Upload()); };

    // A ribbon never gets the node's whole matrix here: its points are either moved by the node's
    // translation or taken as they are. The sideways direction below is turned by the owner's
    // matrix in both cases.
    const skematrix placement = settings.flags >= kEmitBillboards ? PlacementOf(*nest, settings) : cIdenMtx;
    const skevec3 left = KETransformDirection(nest->GetOwnerMatrix(), settings.left);
    const std::vector<CKaRibUnit>& points = nest->GetPoints();
    for (size_t index = 0; index < points.size(); ++index) {
        // Runs from 0 up to just below 1: four points get 0, 0.25, 0.5 and 0.75. The loop is not
        // entered without points, so the divisor is never 0.
        const float along = static_cast<float>(index) / static_cast<float>(points.size());
        CKEVec4 color;
        float halfWidth;
        settings.CountColor(&color, along);
        settings.CountScale(halfWidth, along);

        const Element point = {Widen(KETransformPoint(placement, points[index].position)), color,
                               skevec4{along, 0, 0, 0}, Widen(left * halfWidth)};
        batch.Add(point);
        // With 33 points the first strip holds points 0 to 31 and the second 31 and 32; without
        // the repeated point there would be a gap between them. With exactly 32 the repeated point
        // is left alone, and its two vertices form no triangle.
        if (batch.Size() == kBatchSize) {
            draw();
            batch.Add(point);  // the next strip starts where this one ends
        }
    }
    if (batch.Size() > 0) draw();
    return 0;
}
