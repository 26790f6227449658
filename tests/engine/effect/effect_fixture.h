#pragma once

#include <gmock/gmock.h>

#include "engine/effect/effect.h"
#include "tests/support/engine_fixture.h"

/// An effect in the fewest words. Its vertex shader places the vertex and works out the colour.
struct TestEffect {
    std::string color;                                // a vec4
    std::string declarations{};                       // of what the colour needs
    std::string uniforms{}, attributes{}, defines{};  // as a description lists them

    std::string Text(int id) const {
        return "shader = { " + std::to_string(id) + " = {\n" + "define = { " + defines + " }\n" +
               "attrib = { aPosition = pos\n" + attributes + " }\n" + "uniform = { uPlace = { }\n" + uniforms + " }\n" +
               "vs = [[ attribute vec4 aPosition; uniform mat4 uPlace; varying lowp vec4 vColor;\n" + declarations +
               "\nvoid main() { gl_Position = uPlace * aPosition; vColor = " + color + "; } ]]\n" +
               "fs = [[ varying lowp vec4 vColor; void main() { gl_FragColor = vColor; } ]] } }";
    }
};

/// The engine with one white square in the middle of the screen, to try effects on.
class EffectTest : public EngineTest {
protected:
    static constexpr int kEffect = 5;

    void SetUp() override {
        EngineTest::SetUp();
        m_square = AddMesh(SquareMesh());
        Material().SetEffect(kEffect);
    }

    CVaryingMatl& Material() { return *m_square->GetMaterial(0); }

    /// Draws a frame and reads the pixel at the square's position.
    Rgb Draw() {
        DrawFrame();
        return ColorAt(m_square->GetTrans().x, m_square->GetTrans().y);
    }
    Rgb Draw(const TestEffect& effect) {
        LoadEffects(effect.Text(kEffect));
        return Draw();
    }

    /// Registers a texture of one pixel.
    CKaTexture* AddTexture(const Rgb& color) {
        auto pixel = AllocateBuffer<uint8_t>(3);
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        return Resources().FindTexture(nullptr, Resources().LoadTextureMem(std::move(pixel), 1, 1, kFormatRGB888, 0));
    }

    CKaNodeMesh* m_square = nullptr;
};
