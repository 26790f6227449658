#pragma once

#include <vector>

#include "content/writers/bytes.h"

// Sound files for the fuzzers to start from. Between them, those of a format use every feature that it has.

std::vector<Bytes> SamplePacks();
std::vector<Bytes> SampleEffects();
std::vector<Bytes> SampleImages();
/// The first is the one that has everything.
std::vector<Bytes> SampleMeshes();
std::vector<Bytes> SampleFonts();

/// The files that the sample meshes and fonts name, and what each of them holds.
constexpr const char* kSampleTextures[] = {"a.zaz", "art/b.zaz"};
Bytes SampleTexture();

/// The name inside the sample fonts, and a text of their characters and a few others.
constexpr char kSampleFontName[] = "sample";
constexpr char kSampleText[] = "ABBA \u00E9\u20AC@C\x01";

/// The files in content/effects.
std::vector<Bytes> EngineEffects();

/// Shaders with the attributes and uniforms that the sample effects name.
constexpr char kSampleVertexShader[] = R"(
    attribute vec4 a0, a1, a2, a3;
    uniform mat4 m, ms[2];
    uniform vec4 v, vs[5];
    uniform vec3 f3;
    uniform ivec2 i2;
    varying vec4 color;
    void main() {
        color = a1 + a2 + a3 + v + vs[4] + vec4(f3, i2.x);
        gl_Position = m * a0 + ms[1][0];
    })";
constexpr char kSampleFragmentShader[] = R"(
    precision mediump float;
    uniform sampler2D s;
    varying vec4 color;
    void main() { gl_FragColor = texture2D(s, color.xy); })";
