/*
 * Brings the renderer up and down under different wishes and failures, and checks the GL state,
 * the EGL calls and the log that result. A test sets its wishes first, since GetRender acts on
 * them when it creates the renderer; after Exit the next GetRender starts anew. The surface is
 * either a pbuffer of the renderer's own or, when the native window is null, whatever context the
 * host has current. The spy makes chosen calls fail and counts the rest, and its TakeCalls starts
 * the count again. The log is not cleared between the cases of a test.
 */
#include "engine/render/egl_display.h"
#include "runtime/env/os_layer.h"
#include "tests/engine/render/egl_fixture.h"
#include "tests/support/host_context.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::array<GLint, 4> Viewport() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

/// Fills the surface from texture unit 0 and reads a pixel back.
uint32_t SampleUnitZero() {
    // Draws one point of 64 pixels at the centre, which covers the small surfaces used here down
    // to the corner that is read. The sampler is never set, and a uniform starts at 0 after
    // linking, so it reads unit 0. The coordinate 2.5 lies outside the texture, so the wrap mode
    // takes part too.
    const GLuint program = glCreateProgram();
    const auto attach = [program](GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    };
    attach(GL_VERTEX_SHADER, "void main() { gl_Position = vec4(0, 0, 0, 1); gl_PointSize = 64.0; }");
    attach(GL_FRAGMENT_SHADER, "uniform sampler2D s; void main() { gl_FragColor = texture2D(s, vec2(2.5)); }");
    glLinkProgram(program);
    glUseProgram(program);
    glDrawArrays(GL_POINTS, 0, 1);

    // Starts at 0, so a read that fails cannot pass for white.
    uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

TEST_F(EglTest, BringsUpAPbufferOnWhichNoTextureIsWhite) {
    wanted.width = 24;
    wanted.height = 12;
    ASSERT_NE(envi.GetRender(), nullptr);

    EXPECT_THAT(Viewport(), ElementsAre(0, 0, 24, 12));
    EXPECT_EQ(envi.GetOSInterface()->GetAspect(), 2);
    // An incomplete texture samples as black in OpenGL ES 2.0. White therefore means that the
    // bring-up has put a white texture where none is bound.
    EXPECT_EQ(SampleUnitZero(), 0xFFFFFFFF);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_THAT(log.Text(), testing::ContainsRegex("W/K3D: KE_GR: Pbuf-Size: w=24,h=12\n"
                                                   "W/K3D: CmpTxuFormats: ([0-9]+, )+\n"
                                                   "W/K3D: KE_GR:Init OK.\n"));
}

TEST_F(EglTest, TheRankedChoiceHonoursEachWish) {
    const struct {
        // The hex digits of channels are the bits of each component: 0x5650 asks for six bits of
        // green, 0x8888 for alpha as well.
        int channels, depthBits, stencilBits, aaLevel;
        int greenBits;  // 0: any
    } cases[] = {{0x5650, 16, 0, 0, 6}, {0x8880, 0, 0, 0, 8}, {0x8880, 24, 8, 1, 8}, {0x8888, 16, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        wanted.SetColorType(c.channels);
        wanted.SetDepthBit(c.depthBits);
        wanted.SetStencilBit(c.stencilBits);
        wanted.SetAALevel(c.aaLevel);
        ASSERT_NE(envi.GetRender(), nullptr);

        EXPECT_TRUE(c.greenBits == 0 || Integer(GL_GREEN_BITS) == c.greenBits);
        // Alpha, depth and samples have to be absent when they are not wanted, and present when
        // they are. Stencil has only a lower bound, so a config may bring more of it.
        EXPECT_EQ(Integer(GL_ALPHA_BITS) > 0, c.channels == 0x8888);
        EXPECT_EQ(Integer(GL_DEPTH_BITS) > 0, c.depthBits > 0);
        EXPECT_GE(Integer(GL_STENCIL_BITS), c.stencilBits);
        EXPECT_EQ(Integer(GL_SAMPLES) > 0, c.aaLevel > 0);
        envi.Exit();
    }
    // Looked for once at the end, because the log holds the rejections of all four cases together.
    for (const char* reason : {"RGBA\n", "RGB\n", "Stencil\n"}) EXPECT_THAT(log.Text(), HasSubstr(reason));
}

TEST_F(EglTest, TheAutomaticChoiceSkipsTheRankingUnlessItFindsNothing) {
    wanted.SetFlag(kEntryAutoConfig, kEntryAutoConfig);
    wanted.SetColorType(0x8888);
    wanted.SetStencilBit(8);
    wanted.SetAALevel(1);
    ASSERT_NE(envi.GetRender(), nullptr);
    EXPECT_GE(Integer(GL_ALPHA_BITS), 8);
    EXPECT_GE(Integer(GL_DEPTH_BITS), 16);
    EXPECT_EQ(Integer(GL_STENCIL_BITS), 8);
    EXPECT_EQ(Integer(GL_SAMPLES), 4);
    EXPECT_EQ(log.Count("KE_GR:Choose"), 0);
    envi.Exit();

    // The ranking calls eglChooseConfig too, as the next test shows, and there it has to succeed
    // for a renderer to appear.
    spy.Fail("eglChooseConfig");
    ASSERT_NE(envi.GetRender(), nullptr);
    EXPECT_EQ(log.Count("KE_GR:Choosed:["), 1);
}

TEST_F(EglTest, AFailedBringUpGivesBackWhatItMadeExactlyOnce) {
    const struct {
        const char* failing;
        const char* logged;
        // How many of each have to be destroyed. A failed context still leaves a surface to give
        // back, and a failed surface leaves a context, so neither failure keeps the other from
        // being made. The display counts only once it has been initialized.
        int contexts, surfaces, displays;
    } cases[] = {
        {"eglGetDisplay", "F/K3D: KE_GR:eglGetDisplay Failed.", 0, 0, 0},
        {"eglInitialize", "F/K3D: KE_GR: eglInitialize Failed.", 0, 0, 0},
        {"eglGetConfigs", "W/K3D: KE_GR:ChooseCfg Failed!", 0, 0, 1},
        {"eglChooseConfig", "W/K3D: KE_GR:Choose ID Failed!", 0, 0, 1},
        {"eglCreateContext", "W/K3D: KE_GR:Context=0 (0==failed)", 0, 1, 1},
        {"eglCreatePbufferSurface", "F/K3D: KE_GR:eglCreatePbufferSurface Failed.", 1, 0, 1},
        {"eglMakeCurrent", "W/K3D: KE_GR:Surface Prepared.", 1, 1, 1},
    };
    const HostContext host(4, 4);
    // Without this pose the renderer leaves the display running, and the expected calls of
    // eglTerminate would not come.
    spy.PoseAsAndroid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        const int loggedBefore = log.Count(c.logged);
        spy.TakeCalls();
        // Two failures are needed because the display is asked for twice, as the end of this test
        // shows. The 0 afterwards clears a failure that was not used up, which would otherwise
        // reach the next case.
        spy.Fail(c.failing, 2);
        EXPECT_EQ(envi.GetRender(), nullptr);
        spy.Fail(c.failing, 0);

        EXPECT_EQ(log.Count(c.logged), loggedBefore + 1);
        EXPECT_EQ(spy.Count("eglDestroyContext"), c.contexts);
        EXPECT_EQ(spy.Count("eglDestroySurface"), c.surfaces);
        EXPECT_EQ(spy.Count("eglTerminate"), c.displays);
        // A bring-up that fails must leave the caller's context current, even when it got as far
        // as eglMakeCurrent.
        EXPECT_TRUE(host.IsCurrent());
    }

    spy.Fail("eglGetDisplay");
    EXPECT_NE(envi.GetRender(), nullptr) << "a second try for the display";
}

TEST_F(EglTest, ADisplayWithoutWindowsHasNoConfigForOne) {
    // The fixture asks for a pbuffer, and this takes the wish back. Each config is then turned
    // down for lack of window support, and no renderer comes.
    wanted.NeedPBuffer(false);
    EXPECT_EQ(envi.GetRender(), nullptr);
    EXPECT_THAT(log.Text(), HasSubstr("KILLED BY WndBit.\nW/K3D: KE_GR:ChooseCfg Failed!"));
}

TEST_F(EglTest, TerminatesOnlyADisplayThatCountsItsUsers) {
    ASSERT_NE(envi.GetRender(), nullptr);
    envi.Exit();
    EXPECT_EQ(spy.Count("eglTerminate"), 0);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

    spy.PoseAsAndroid();
    ASSERT_NE(envi.GetRender(), nullptr);
    envi.Exit();
    EXPECT_EQ(spy.Count("eglTerminate"), 1);
    // The calls were not taken in between, so 2 is the sum of both rounds. The first round
    // destroyed its context and surface as well, and differs only in not terminating the display.
    EXPECT_EQ(spy.Count("eglDestroyContext"), 2);
    EXPECT_EQ(spy.Count("eglDestroySurface"), 2);
}

TEST_F(EglTest, MakesItsContextCurrentOnlyWhenAnotherIs) {
    CKaGLRender* renderer = envi.GetRender();
    const HostContext host(4, 4);
    // Drops the calls of the bring-up, so that the count below belongs to BeginScene alone.
    spy.TakeCalls();

    for (int step = 0; step < 3; ++step) EXPECT_EQ(renderer->BeginScene(), 0);
    EXPECT_EQ(spy.Count("eglMakeCurrent"), 1);
    // 16 x 16 is the renderer's own pbuffer. The host's surface would have given 4 x 4.
    EXPECT_THAT(Viewport(), ElementsAre(0, 0, 16, 16));

    host.MakeCurrent();
    envi.Exit();
    EXPECT_TRUE(host.IsCurrent()) << "it released a context that is not its own";
}

TEST_F(EglTest, AdoptsAUsedContextAndLeavesItAlive) {
    const HostContext host(20, 10);
    // Leaves the context in a used state: a small viewport, an enabled attribute array and a
    // texture without an image on two units. The renderer has to reset this itself, because it
    // cannot assume the defaults of a new context.
    glViewport(5, 5, 1, 1);
    glEnableVertexAttribArray(2);
    for (const GLenum unit : {GL_TEXTURE0, GL_TEXTURE3}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 77);
    }
    spy.TakeCalls();

    wanted.SetNativeWindow(nullptr, nullptr);
    CKaGLRender* renderer = envi.GetRender();
    ASSERT_NE(renderer, nullptr);
    EXPECT_THAT(log.Text(), HasSubstr("KE_GR:Init(ST mode):(20 10):("));
    EXPECT_THAT(Viewport(), ElementsAre(0, 0, 20, 10));
    GLint arrayEnabled = GL_TRUE;
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &arrayEnabled);
    // Ends the test here on failure, because the draw in SampleUnitZero could read through an
    // enabled array that has no data.
    ASSERT_FALSE(arrayEnabled);
    // Texture 77 would sample as black. White shows that the bind was really carried out, and not
    // skipped in the belief that unit 0 was empty already.
    renderer->BindTexture2D(0, 0);
    EXPECT_EQ(SampleUnitZero(), 0xFFFFFFFF);

    envi.Exit();
    EXPECT_THAT(log.Text(), HasSubstr("KE_GR:(ST Mode)Destroy."));
    EXPECT_TRUE(host.IsCurrent());
    // The calls taken span bring-up, drawing and exit. A recorded EGL call would start with "egl"
    // and fail this.
    for (const GlCall& call : spy.Calls()) EXPECT_THAT(call.name, testing::StartsWith("gl"));
}

// A pbuffer cannot change its size. A renderer that could not ask for it at first finds it changed all the same.
TEST_F(EglTest, AResizeFollowsTheSurfaceAndTellsItsOrientation) {
    const siRect part{1, 2, 3, 4};
    const struct {
        // The result is 2 when the surface is wider than high and 1 otherwise. A square gives 1
        // but still counts as landscape. With a sender set, the resize leaves the orientation
        // alone. The sizes differ between cases, so that each can be counted in the shared log.
        int width, height, orientationSender;
        const siRect* rect;
        std::array<GLint, 4> viewport;
        int result;
        bool landscape;
    } cases[] = {
        {80, 48, 0, nullptr, {0, 0, 80, 48}, 2, true}, {48, 80, 0, nullptr, {0, 0, 48, 80}, 1, false},
        {60, 60, 0, nullptr, {0, 0, 60, 60}, 1, true}, {81, 48, 1, &part, {1, 3, 2, 4}, 2, false},
        {48, 81, 1, nullptr, {0, 0, 48, 81}, 1, true},
    };
    wanted.SetNativeWindow(nullptr, nullptr);
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.width) + " " + std::to_string(c.height);
        SCOPED_TRACE(size);
        const HostContext host(c.width, c.height);
        wanted.SetOritSender(c.orientationSender);
        // One query yields one value, so width and height take two. With both failing, the
        // renderer starts without a size and the first Resize reports a change.
        spy.Fail("eglQuerySurface", 2);
        CKaGLRender* renderer = envi.GetRender();
        ASSERT_NE(renderer, nullptr);
        COSAndroid& os = *envi.GetOSInterface();
        // Without a sender the flag starts out wrong, and Resize has to turn it. With one it
        // starts at the expected value, which contradicts the shape: 81 x 48 stays upright.
        os.SetLandscape(c.orientationSender ? c.landscape : !c.landscape);

        EXPECT_EQ(renderer->Resize(c.rect), c.result);
        EXPECT_EQ(os.IsLandscape(), c.landscape);
        EXPECT_FLOAT_EQ(os.GetAspect(), static_cast<float>(c.width) / c.height);

        EXPECT_EQ(renderer->Resize(nullptr), 0);
        spy.Fail("eglQuerySurface", 2);
        EXPECT_EQ(renderer->Resize(nullptr), 0) << "a failed query is no change";
        // The two calls with a null rectangle changed nothing, so even the viewport set from part
        // is still there.
        EXPECT_EQ(Viewport(), c.viewport);
        EXPECT_EQ(log.Count("W/K3D: KE_E2:RESIZE> " + size + "\n"), 1);
        // The renderer uses the host's context, so it has to go before host leaves its scope.
        envi.Exit();
    }
}

TEST_F(EglTest, CannotAdoptWhereNoContextIsCurrent) {
    ReleaseCurrentContext();
    wanted.SetNativeWindow(nullptr, nullptr);
    EXPECT_EQ(envi.GetRender(), nullptr);
}

}  // namespace
