/*
 * Times the engine's matrix product and its transform of 1000 points against the same work in GLM.
 * Both sides start from the same matrices and run through the same two templates, so that only the
 * operation passed in differs. The templates let the data's addresses escape and clobber memory
 * after each pass, which keeps the compiler from dropping the work or doing it only once.
 */
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "math/matrix.h"
#include "math/view.h"

namespace {

constexpr int kPoints = 1000;

skematrix Affine() {
    skematrix m;
    KEMatrixRotationYawPitchRoll(&m, 0.3f, 0.5f, 0.7f);
    // Moves the points along -z, the way a right-handed camera looks. They lie within 1.12 of the
    // origin, so after the rotation they end up between about 8.8 and 11.2 ahead, inside the near
    // and far planes.
    m.m[14] = -10;
    return m;
}

skematrix Projective() {
    skematrix m;
    return Affine() * *KEMatrixPerspectiveFovRH(&m, 1, 1.5f, 1, 100, 0);
}

/// The same sixteen floats mean the same transform to GLM, whose vectors are columns.
glm::mat4 ToGlm(const skematrix& m) { return glm::make_mat4(m.m); }

template <class Matrix, class Multiply>
void TimeProduct(benchmark::State& state, Matrix a, Matrix b, Multiply multiply) {
    Matrix product;
    for (Matrix* matrix : {&a, &b, &product}) benchmark::DoNotOptimize(matrix);
    for (auto _ : state) {
        multiply(product, a, b);
        benchmark::ClobberMemory();
    }
}

template <class Point, class Matrix, class Transform>
void TimePoints(benchmark::State& state, Matrix matrix, Transform transform) {
    std::vector<Point> in, out(kPoints);
    // The counter is a float so that the division keeps its fraction: 250 gives (0.25, 0.75, 0.5).
    for (float i = 0; i < kPoints; ++i) in.push_back({i / kPoints, 1 - i / kPoints, 0.5f});
    for (void* data : std::initializer_list<void*>{&matrix, in.data(), out.data()}) benchmark::DoNotOptimize(data);
    for (auto _ : state) {
        transform(matrix, in.data(), out.data());
        benchmark::ClobberMemory();
    }
}

void Transform(const skematrix& m, const skevec3* in, skevec3* out) { KEVec3Transform(&m, in, out, kPoints); }

// Flattened, so that neither side loses to a call that the compiler happened not to inline.

[[gnu::flatten]] void MatrixMultiply(benchmark::State& state) {
    TimeProduct(state, Affine(), Projective(), [](auto& out, auto& a, auto& b) { KEMatrixMultiply(&out, &a, &b); });
}
BENCHMARK(MatrixMultiply);

[[gnu::flatten]] void GlmMatrixMultiply(benchmark::State& state) {
    // The factors are swapped because GLM's vectors are columns: its b * a applies a first, as the
    // engine's a times b does.
    TimeProduct(state, ToGlm(Affine()), ToGlm(Projective()), [](auto& out, auto& a, auto& b) { out = b * a; });
}
BENCHMARK(GlmMatrixMultiply);

[[gnu::flatten]] void TransformPoints(benchmark::State& state) { TimePoints<skevec3>(state, Affine(), Transform); }
BENCHMARK(TransformPoints);

[[gnu::flatten]] void GlmTransformPoints(benchmark::State& state) {
    // The matrix comes by value, so the compiler knows that writing to `out` cannot change it.
    TimePoints<glm::vec3>(state, ToGlm(Affine()), [](glm::mat4 m, const glm::vec3* in, glm::vec3* out) {
        for (int i = 0; i < kPoints; ++i) out[i] = m * glm::vec4(in[i], 1);
    });
}
BENCHMARK(GlmTransformPoints);

[[gnu::flatten]] void ProjectPoints(benchmark::State& state) { TimePoints<skevec3>(state, Projective(), Transform); }
BENCHMARK(ProjectPoints);

[[gnu::flatten]] void GlmProjectPoints(benchmark::State& state) {
    TimePoints<glm::vec3>(state, ToGlm(Projective()), [](glm::mat4 m, const glm::vec3* in, glm::vec3* out) {
        for (int i = 0; i < kPoints; ++i) {
            const glm::vec4 point = m * glm::vec4(in[i], 1);
            if (point.w != 0) out[i] = glm::vec3(point) / point.w;  // as KEVec3Transform promises
        }
    });
}
BENCHMARK(GlmProjectPoints);

}  // namespace
