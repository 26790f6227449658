/*
 * Runs scenes through start, update, render, swap and close, and watches which EGL context is
 * current on which thread. The fixture already holds one running scene, so many tests add a second
 * and check that neither disturbs the other. A context can be current on just one thread at a
 * time, so the thread tests arrange who holds it before each call. Some scenes own their context,
 * while those from InitSceneST adopt the one that is current.
 */
#include <optional>
#include <thread>

#include "engine/render/image_format.h"
#include "runtime/base/ref_counter.h"
#include "runtime/env/os_layer.h"
#include "tests/runtime/bridge/probe_fixture.h"
#include "tests/support/host_context.h"

namespace {

using Lifecycle = ProbeTest;

constexpr uint32_t kGreen = 0xFF00FF00;

/// The lower left pixel of the current surface, as 0xAABBGGRR.
uint32_t CornerPixel() {
    uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

// Gives the number of counted objects alive now. Callers compare two readings, because the
// fixture's scene has objects of its own.
unsigned CountedObjects() { return uiRefInitCnt - uiRefExitCnt; }

TEST_F(Lifecycle, RunsAFrameOnAPbufferAndLeavesNothingBehind) {
    const unsigned counted = CountedObjects();
    const int glObjects = GlSpy::LiveObjects();

    ProbeScene* probe = StartProbe();
    EXPECT_EQ(DoUpdate(probe), 0);
    EXPECT_EQ(DoRender(probe), ProbeScene::kRenderResult);
    EXPECT_EQ(DoSwap(probe), 0);
    EXPECT_EQ(CornerPixel(), kGreen);
    EXPECT_EQ(probe->Width(), 16);
    EXPECT_GT(CountedObjects(), counted);

    EXPECT_EQ(DoClean(probe), 0);
    EXPECT_EQ(CountedObjects(), counted);
    EXPECT_EQ(GlSpy::LiveObjects(), glObjects);
    // One line comes from the fixture's scene and one from the probe.
    EXPECT_EQ(log.Count("W/K3D: Scene Init end\n"), 2);
    // The closing `$` requires the summary to be the last thing logged, with no allocation left
    // over.
    EXPECT_THAT(log.Text(), testing::ContainsRegex("I/K3D: New: [0-9]+,Delete: [0-9]+,Release: [0-9]+,Malloc 0;\n$"));
}

TEST_F(Lifecycle, AnUnknownNameMeansTheFirstSceneButTheEmptyNameNone) {
    // The unknown name still gets a working scene, whereas the empty name below gets null.
    CSceneBase* fallback = InitScene(nullptr, nullptr, "", "no such scene");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(DoRender(fallback), ProbeScene::kRenderResult);
    DoClean(fallback);

    EXPECT_EQ(InitScene(nullptr, nullptr, "", ""), nullptr);
    EXPECT_EQ(InitScene(nullptr, nullptr, "", "stillborn"), nullptr);
}

TEST_F(Lifecycle, TheHostsConfigWinsOverTheScenesWishes) {
    const auto greenBits = [](const char* config) {
        ProbeScene* probe = StartProbe(config);
        GLint bits = 0;
        // The bits must be read before DoClean, while the probe's context is still current.
        glGetIntegerv(GL_GREEN_BITS, &bits);
        DoClean(probe);
        return bits;
    };
    EXPECT_EQ(greenBits(""), 8);
    EXPECT_EQ(greenBits("x_COLOR_TYPE$5650"), 6);
}

TEST_F(Lifecycle, AFailedStartExitsItsEnvironmentAndSparesOtherScenes) {
    const unsigned counted = CountedObjects();
    {
        GlSpy spy;
        spy.Fail("eglCreatePbufferSurface");
        EXPECT_EQ(StartProbe(), nullptr);
    }
    // InitSceneST adopts the current context, so with none it has to fail. Together with the
    // failed pbuffer this makes two starts that log an exit.
    ReleaseCurrentContext();
    EXPECT_EQ(InitSceneST(nullptr, nullptr, "probe"), nullptr);

    EXPECT_EQ(log.Count("KE_EV:Will Exit"), 2);
    EXPECT_EQ(CountedObjects(), counted);
    EXPECT_EQ(DoRender(scene), ProbeScene::kRenderResult);
}

TEST_F(Lifecycle, AnAdoptedContextIsDrawnIntoAndStaysTheHosts) {
    const HostContext host(40, 20);
    auto* guest = static_cast<ProbeScene*>(InitSceneST(nullptr, nullptr, "probe"));
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(log.Count("SceneST Init end"), 1);

    // The surface is 40 by 20, so the aspect is 2. Asking reports the change once; the second call
    // returns 0 and accepts a null output.
    float aspect = 0;
    EXPECT_EQ(guest->IsAspectChanged(&aspect), 1);
    EXPECT_EQ(aspect, 2);
    EXPECT_EQ(guest->IsAspectChanged(nullptr), 0);

    // Makes the fixture's context current, so the guest's render has to switch back to the host's.
    // The green corner read at the end then comes from the host's surface.
    DoUpdate(scene);
    DoRender(guest);
    EXPECT_EQ(DoClean(guest), 0);
    EXPECT_TRUE(host.IsCurrent());
    EXPECT_EQ(CornerPixel(), kGreen);
}

TEST_F(Lifecycle, StepsWithoutTheirContextDoNothing) {
    // Fails the test if either callback runs, since a step must stop before reaching the scene
    // when its context cannot be made current.
    scene->onUpdate = scene->onRender = [] { ADD_FAILURE(); };
    EXPECT_EQ(WithoutContext([&] { return DoUpdate(scene); }), -1);
    EXPECT_EQ(WithoutContext([&] { return DoRender(scene); }), -1);
    // Unlike the other two steps, a swap without its context returns 0, though it logs the same
    // failure.
    EXPECT_EQ(WithoutContext([&] { return DoSwap(scene); }), 0);
    EXPECT_EQ(log.Count("F/K3D: MakCur Failed: "), 3);

    GlSpy spy;
    spy.Fail("eglSwapBuffers");
    EXPECT_EQ(DoSwap(scene), -1);
    // The forced failure covers one call, so this swap succeeds.
    EXPECT_EQ(DoSwap(scene), 0);
}

TEST_F(Lifecycle, ASwapColorClearsTheFinishedFrame) {
    DoRender(scene);
    EXPECT_EQ(DoSwap(scene, 0xFF3300FF), 0);
    // The layout is 0xAABBGGRR, so this colour has red 0xFF, green 0 and blue 0x33. Finding it
    // after the swap shows that the clear came after the green frame.
    EXPECT_EQ(CornerPixel(), 0xFF3300FF);
}

TEST_F(Lifecycle, ClosingOneSceneLeavesTheOthersRunning) {
    const HostContext host(4, 4);
    EXPECT_EQ(DoClean(StartProbe()), 0);

    // Takes the thread back to the host's context, so the render below must switch to the scene's
    // own and still find it intact.
    EXPECT_TRUE(host.MakeCurrent());
    EXPECT_EQ(DoRender(scene), ProbeScene::kRenderResult);
    EXPECT_EQ(CornerPixel(), kGreen);
}

TEST_F(Lifecycle, CleaningWithoutItsContextDeletesNothingInAnother) {
    const HostContext drawingThreads(4, 4);
    CSceneBase* guest = InitSceneST(nullptr, nullptr, "probe");

    // A context can be current on only one thread, and this one keeps its own.
    for (CSceneBase* doomed : {guest, static_cast<CSceneBase*>(StartProbe())}) {
        // Rendering leaves the doomed scene's context current on this thread, so the closing
        // thread cannot take it and DoClean must return -1.
        DoRender(doomed);
        std::thread([doomed] {
            const HostContext bystander(4, 4);
            constexpr GLuint kTextures = 8;
            // Binding an unused name creates that texture in the bystander. Names are counted per
            // context, so low numbers are likely to match the doomed scene's own, and deletes
            // issued in the wrong context would hit these.
            for (GLuint name = 1; name <= kTextures; ++name) glBindTexture(GL_TEXTURE_2D, name);

            EXPECT_EQ(DoClean(doomed), -1);
            EXPECT_TRUE(bystander.IsCurrent());
            for (GLuint name = 1; name <= kTextures; ++name) EXPECT_TRUE(glIsTexture(name)) << name;
        }).join();
    }
    EXPECT_EQ(log.Count("F/K3D: Clean,but MakeCur' Failed!\n"), 2);
}

TEST_F(Lifecycle, ASnapshotLeavesTheCallersContextAsItFoundIt) {
    // The drawing thread has drawn another scene last, so this one's context is free for any thread to take.
    ProbeScene* other = StartProbe();
    DoRender(scene);
    DoRender(other);

    for (const bool callerHasContext : {false, true}) {
        std::thread([this, callerHasContext] {
            std::optional<HostContext> callers;
            if (callerHasContext) callers.emplace(4, 4);
            uint32_t pixel = kGreen;
            EXPECT_EQ(DoSnapShot(scene, 1, 1, kFormatRGBA8888, &pixel), 0);
            EXPECT_EQ(pixel, kGreen);
            // A thread that came with no context must leave with none. Otherwise the scene's
            // context would stay bound there and the drawing thread could not take it.
            if (callers) {
                EXPECT_TRUE(callers->IsCurrent());
            } else {
                EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
            }
        }).join();

        EXPECT_EQ(DoUpdate(scene), 0) << callerHasContext;
        EXPECT_EQ(DoRender(scene), ProbeScene::kRenderResult) << callerHasContext;
    }
    EXPECT_EQ(DoSnapShot(other, 0, 0, kFormatNone, nullptr), 0);
    EXPECT_EQ(DoRender(scene), ProbeScene::kRenderResult) << "the drawing thread keeps its context too";
    EXPECT_EQ(DoClean(other), 0);
}

TEST_F(Lifecycle, ClosingOnAnotherThreadLeavesThatThreadsContextAsItFoundIt) {
    // The four combinations matter because an adopted scene closes inside the host's context,
    // which must survive and be released, while an owned context ends with its scene.
    for (const bool adopted : {false, true}) {
        for (const bool callerHasContext : {false, true}) {
            const HostContext host(4, 4);
            CSceneBase* doomed = adopted ? InitSceneST(nullptr, nullptr, "probe") : StartProbe();
            DoRender(doomed);
            // The drawing thread moves on to another scene, which leaves the doomed one's context free to take.
            DoRender(scene);

            std::thread([doomed, callerHasContext] {
                std::optional<HostContext> callers;
                if (callerHasContext) callers.emplace(4, 4);
                EXPECT_EQ(DoClean(doomed), 0);
                if (callers) {
                    EXPECT_TRUE(callers->IsCurrent());
                } else {
                    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
                }
            }).join();
            // Making it current here fails if another thread still holds it.
            EXPECT_TRUE(host.MakeCurrent()) << "the host's context stayed on the closing thread";
        }
    }
}

TEST_F(Lifecycle, ACallerWhoseOwnContextHasDiedIsLeftWithNone) {
    // A snapshot, and a close of a scene in the host's context, would leave the borrowed context behind. A close of a
    // scene in a context of its own lets that go itself, so there the failed return shows in the log alone; a close
    // that cannot take the context still sets the caller's aside, and must say so once.
    enum eLoan { kSnapshot, kCloseAdopted, kClose, kCloseHeld };
    for (const eLoan loan : {kSnapshot, kCloseAdopted, kClose, kCloseHeld}) {
        const HostContext host(4, 4);
        CSceneBase* lender = loan == kSnapshot       ? scene
                             : loan == kCloseAdopted ? InitSceneST(nullptr, nullptr, "probe")
                                                     : StartProbe();
        // The drawing thread holds the held scene's context, and leaves every other free to borrow.
        if (loan != kCloseHeld) ReleaseCurrentContext();

        std::thread([lender, loan] {
            // A scene closed elsewhere while this thread draws it leaves its context here, to die once it is let go.
            CSceneBase* closedElsewhere = StartProbe();
            // This thread still holds the scene's context, so the close elsewhere returns -1. That
            // leaves a dying context as the caller's own for the loan below.
            std::thread([closedElsewhere] { EXPECT_EQ(DoClean(closedElsewhere), -1); }).join();

            const int result = loan == kSnapshot ? DoSnapShot(lender, 0, 0, kFormatNone, nullptr) : DoClean(lender);
            // Just the held scene's close fails, because the drawing thread still has its context.
            // In all four cases the caller's context cannot be restored, so none may be current
            // afterwards.
            EXPECT_EQ(result, loan == kCloseHeld ? -1 : 0) << loan;
            EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT) << loan;
        }).join();

        if (loan == kSnapshot) {
            EXPECT_EQ(DoUpdate(scene), 0) << "the scene's context stayed on the borrowing thread";
        }
        EXPECT_TRUE(host.MakeCurrent()) << loan;
    }
    // One line for each of the four loans.
    EXPECT_EQ(log.Count("E/K3D: KE_GR:Caller's context did not come back; none is current.\n"), 4);
}

TEST_F(Lifecycle, AClosedOrUnknownHandleNamesNoScene) {
    EXPECT_EQ(SceneLease(handle).Get(), scene);
    EXPECT_EQ(CloseSceneHandle(handle), 0);

    // The successor must get a new number, because the loop expects the old handle to stay dead.
    // Zero is also what a null scene is given, so it never names one.
    const int32_t successor = OpenSceneHandle(StartProbe());
    for (const int32_t dead : {0, handle, successor + 1, -1, INT32_MIN}) {
        EXPECT_FALSE(SceneLease(dead)) << dead;
        EXPECT_EQ(CloseSceneHandle(dead), 0);
    }
    EXPECT_TRUE(SceneLease(successor));
    CloseSceneHandle(successor);
    EXPECT_EQ(OpenSceneHandle(nullptr), 0);
}

TEST_F(Lifecycle, TheFrameRateIsTheMeanOfFourSeconds) {
    int frames = 0;
    for (int seconds = 0; seconds < 2; ++seconds) {
        const double before = scene->GetFPS(false);
        // Counts frames until the reported rate changes, twice over. The first readings average
        // over four seconds although just two have frames, hence the division by 4: 197 frames
        // give 1970 / 4 = 492 tenths, or 49.2.
        for (; scene->GetFPS(false) == before; ++frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            scene->_countFPS();
        }
    }
    const int tenths = frames * 10 / 4;
    EXPECT_EQ(log.Count("FPS"), 0);
    EXPECT_DOUBLE_EQ(scene->GetFPS(true), tenths / 10.0);
    // The second request with true adds no second line to the log.
    scene->GetFPS(true);
    EXPECT_EQ(log.Count("FPS " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ";"), 1);
}

TEST_F(Lifecycle, ASceneMayHaveAnAssetManagerOfItsOwn) {
    int manager = 0;
    // The manager is passed through as a bare pointer, so the address of an int will do.
    EXPECT_EQ(SetFileManager(scene, &manager), 0);
    EXPECT_EQ(scene->Envi().GetOSInterface()->GetFileMng(), &manager);
}

}  // namespace
