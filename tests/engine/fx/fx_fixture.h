#pragma once

#include <gmock/gmock.h>

#include <array>

#include "content/writers/zaz_writer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gl_spy.h"

/// Pixels of four bits a channel.
constexpr uint16_t kRed4444 = 0xF00F, kGreen4444 = 0x0F0F, kBlue4444 = 0x00FF, kWhite4444 = 0xFFFF, kClear4444 = 0;

/// For what is drawn from client memory. A mesh from buffer objects shares every frame, as a white square in the
/// bottom left corner, so that either would show the state that the other has left behind.
class FxTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddMesh(SquareMesh(MeshColor(kWhite), 0.25f), {-kCorner, -kCorner, 0});
    }

    /// Draws twice without time passing, since the first frame inherits nothing.
    void DrawStill() {
        DrawFrame(0);
        DrawFrame(0);
        EXPECT_EQ(ColorAt(-kCorner, -kCorner), kWhite);
        EXPECT_EQ(m_log.Count("KE_EF:"), 0) << m_log.Text();
    }

    /// The calls of one drawing function in one frame.
    std::vector<GlCall> CallsOfAFrame(const std::string& function) {
        GlSpy spy;
        DrawFrame(0);
        std::vector<GlCall> calls;
        for (const GlCall& call : spy.Calls()) {
            if (call.name == function) calls.push_back(call);
        }
        return calls;
    }

    /// A picture of 16 x 16 pixels with a colour in each quarter: top left, top right, bottom left, bottom right.
    void AddPicture(const std::string& path, const std::array<uint16_t, 4>& quarters) {
        constexpr int kSize = 16, kHalf = kSize / 2;
        std::vector<uint16_t> pixels;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) pixels.push_back(quarters[y / kHalf * 2 + x / kHalf]);
        }
        AddFile(path, ZazWriter(kZazClamp, kZazClamp).AddRaw(pixels, kSize, kSize, kZazRaw4444).Finish());
    }
    void AddPicture(const std::string& path, uint16_t color) { AddPicture(path, {color, color, color, color}); }

private:
    static constexpr float kCorner = 3.75f;
};
