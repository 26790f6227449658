// The scene on its real pack.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "content/writers/zaz_writer.h"
#include "runtime/files/pack_agent.h"
#include "tests/scenes/sea/aquarium.h"
#include "tests/support/gl_spy.h"
#include "tests/support/temp_folder.h"

namespace {

int TrianglesIn(const std::vector<GlCall>& calls) {
    double indices = 0;
    for (const GlCall& call : calls) {
        if (call.name == "glDrawElements") indices += call.args[1];
    }
    return static_cast<int>(indices / 3);
}

TEST(SeaWallpaper, DrawsEveryKeyPointWithoutAFaultAndWithinItsBudget) {
    constexpr int kMostTriangles = 27500;  // 25,000 and a tenth
    constexpr int kFramesPerKeyPoint = 130;
    constexpr Rgb kClearColor{26, 153, 255};

    // Upright, and as wide as a phone on its side, which culls the least.
    for (const auto& [width, height] : {std::pair{18, 40}, {40, 18}}) {
        LogCapture log;
        GlSpy spy;
        Aquarium sea(TARN_ASSETS_DIR, width, height);
        EXPECT_EQ(log.Count("KE_RM:mesh parse OK"), 12) << log.Text();

        for (const double scroll : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << scroll);
            sea.Post(kSeaScroll, scroll);
            const std::vector<Rgb> picture = sea.After(kFramesPerKeyPoint);
            EXPECT_LE(TrianglesIn(spy.TakeCalls()), kMostTriangles);
            EXPECT_LT(std::count(picture.begin(), picture.end(), kClearColor), width * height / 20);
            EXPECT_EQ(std::count(picture.begin(), picture.end(), kBlack), 0);
        }
        // Opening the pack is the one piece of good news on the level of faults.
        EXPECT_EQ(log.Count("F/K3D"), log.Count("F/K3D: KE_EV:AssetOpen")) << log.Text();
    }
}

/// Files of the real pack and what takes their place; nothing in place of one leaves it out.
using Changes = std::map<std::string, Bytes>;

void CopyFolder(CFileAgentMem& real, const PackNode* folder, const std::string& path, const Changes& changes,
                PackWriter& copy) {
    std::vector<std::string> names;
    real.EnumNode("*", names, folder, kItemFile);
    for (const std::string& name : names) {
        const std::string file = path + name;
        const auto change = changes.find(file);
        if (change == changes.end()) {
            const FileData data = real.ReadFile(file.c_str());
            copy.AddFile(file, Bytes(data.bytes.get(), data.bytes.get() + data.size));
        } else if (!change->second.empty()) {
            copy.AddFile(file, change->second);
        }
    }
    names.clear();
    real.EnumNode("*", names, folder, kItemFolder);
    for (const std::string& name : names) {
        const std::optional<PackNode> inner = real.FindNode(name.c_str(), folder);
        CopyFolder(real, &*inner, path + name + "/", changes, copy);
    }
}

Bytes RealPackWith(const Changes& changes) {
    std::ifstream file(TARN_ASSETS_DIR "/respack.bin", std::ios::binary);
    const Bytes real{std::istreambuf_iterator<char>(file), {}};
    CFileAgentMem agent(real.data(), static_cast<unsigned>(real.size()), false);
    PackWriter copy;
    CopyFolder(agent, nullptr, "", changes, copy);
    return copy.Finish();
}

/// Where in a frame the plants' cards are drawn for the last time, and where the first draw of `indices` indices is.
/// The cards are drawn twice: first among the opaque things, the only draw that multiplies the colour below, and then
/// among the translucent ones.
struct PlantsAndWall {
    int lastCards = -1, firstWall = -1;
};

PlantsAndWall FindDraws(const std::vector<GlCall>& calls, double indices) {
    PlantsAndWall found;
    double cards = -1;
    bool multiplying = false;
    int draw = 0;
    for (const GlCall& call : calls) {
        if (call.name == "glBlendFunc") multiplying = call == GlCall("glBlendFunc", GL_DST_COLOR, GL_ZERO);
        if (call.name != "glDrawElements") continue;
        if (multiplying && cards < 0) cards = call.args[1];
        if (call.args[1] == cards) found.lastCards = draw;
        if (call.args[1] == indices && found.firstWall < 0) found.firstWall = draw;
        ++draw;
    }
    return found;
}

TEST(SeaWallpaper, ShowsNothingThroughThePlantsWhereTheyAreSolid) {
    constexpr int kWidth = 192, kHeight = 108;
    // By then the camera stands at the last key point, and the shark is nearer to it than the floor's node is: so the
    // shark comes after the plants among the translucent things.
    constexpr int kFrames = 300;
    constexpr skevec3 kEye{14.094419f, 2.766901f, -49.324005f};
    constexpr float kYaw = 2.8448865f, kWallDistance = 150, kWallHalfSide = 600, kSharkScale = 3;
    const skevec3 shark = skevec3{-32, 12, -28} + skevec3{0, 0, 0.05f} * (kFrames - 1);

    // In the shark's place, a wall across the line of sight and beyond every plant.
    const skevec3 ahead{-std::sin(kYaw), 0, -std::cos(kYaw)}, right{std::cos(kYaw), 0, -std::sin(kYaw)};
    MeshDesc wall = SquareMesh(MeshColor(kWhite), kWallHalfSide);
    for (skevec3& corner : wall.geometries[0].positions) {
        const skevec3 place = kEye + ahead * kWallDistance + right * corner.x + skevec3{0, corner.y, 0};
        corner = (place - shark) / kSharkScale;
    }
    // Its triangles seven times over, so that its draw can be told from all others by the number of indices.
    std::vector<uint16_t>& indices = wall.geometries[0].groups[0].indices;
    const std::vector<uint16_t> once = indices;
    for (int copy = 1; copy < 7; ++copy) indices.insert(indices.end(), once.begin(), once.end());
    // Plants that are solid from edge to edge, or not there at all.
    const Bytes solid = ZazWriter().AddRaw({0xFFFF}, 1, 1, kZazRaw4444).Finish();
    const Bytes clear = ZazWriter().AddRaw({0xFFF0}, 1, 1, kZazRaw4444).Finish();

    const auto pictureWith = [](const Changes& changes) {
        TempFolder folder;
        folder.Write("respack.bin", RealPackWith(changes));
        Aquarium sea(folder.Path(), kWidth, kHeight);
        sea.Post(kSeaScroll, 1);
        return sea.After(kFrames);
    };
    const std::vector<Rgb> plants = pictureWith({{"plants.zaz", solid}, {"shark.mf", {}}});
    const std::vector<Rgb> none = pictureWith({{"plants.zaz", clear}, {"shark.mf", {}}});
    GlSpy spy;
    const std::vector<Rgb> walled = pictureWith({{"plants.zaz", solid}, {"shark.mf", WriteMesh(wall)}});
    const PlantsAndWall draws = FindDraws(spy.Calls(), static_cast<double>(indices.size()));
    ASSERT_GE(draws.lastCards, 0);
    ASSERT_GT(draws.firstWall, draws.lastCards) << "nothing would show through the plants in any case";

    int plantPixels = 0, seenThrough = 0, wallPixels = 0;
    for (size_t i = 0; i < plants.size(); ++i) {
        const bool changed = walled[i] != plants[i];
        if (plants[i] != none[i]) {
            ++plantPixels;
            seenThrough += changed;
        } else {
            wallPixels += changed;
        }
    }
    EXPECT_EQ(seenThrough, 0) << "of " << plantPixels << " pixels of plants";
    EXPECT_GT(plantPixels, kWidth * kHeight / 10);
    EXPECT_GT(wallPixels, kWidth * kHeight / 10);
}

}  // namespace
