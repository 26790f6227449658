#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <array>
#include <cassert>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/render/render_state.h"
#include "math/vector.h"
#include "runtime/base/ref_counter.h"

class CKaEffect2;
class CKaEnvi;
class CKaImage;
class CKaMesh;
class CKaTexture;

/// An environment's GL context, with a cache of its state and the table of its effects.
/// The cache is true only as long as that state changes through this class alone.
class CKaGLRender final : public CRefCounter {
public:
    static constexpr int kTextureUnits = 8;
    static constexpr int kAttribSlots = 8;

    explicit CKaGLRender(CKaEnvi* envi);

    CKaEnvi* GetEnvi() const { return m_envi; }

    // --- Context and surface

    /// Creates the context and its surface, or adopts the current ones, as the start-up parameters say. 0 or -1.
    int Initial();
    /// Makes the context current, which costs next to nothing when it already is. 0 or -1.
    int BeginScene(int = 0);
    /// Whether this thread's GL calls reach the renderer's context.
    bool IsContextCurrent() const;
    /// Does nothing.
    int EndScene(int = 0) { return 0; }
    /// Presents the frame. 0 or -1.
    int Swap(int = 0);

    enum eResizeResult { kSizeUnchanged = 0, kSizePortrait = 1, kSizeLandscape = 2 };
    /// Follows a change of the surface's size, setting the viewport to `rect` or (null) the whole surface.
    int Resize(const siRect* rect);

    // --- State. Asking for the state that is already set costs no GL call, and the few that every draw makes cost
    // hardly more than the comparison.

    /// An eBlendMode; any other value changes nothing.
    void SetBlendMode(int mode) {
        if (mode >= kBlendOff && mode <= kBlendAdditive && m_blendMode.Change(mode)) ApplyBlendMode(mode);
    }
    /// An eCullMode; any other value changes nothing.
    void SetCull(int mode) {
        if (mode < kCullOff || mode > kCullKeepCounterClockwise) return;
        Switch(m_culling, GL_CULL_FACE, mode != kCullOff);
        if (mode != kCullOff && m_cullMode.Change(mode)) glFrontFace(mode == kCullKeepClockwise ? GL_CW : GL_CCW);
    }
    /// Only the low byte of `on` counts, so 256 is off; a request above 255 always reaches GL.
    void SetDepthTest(int on);
    void SetDepthWrite(int on);  ///< as SetDepthTest
    void SetProgram(GLuint program) {
        if (m_program.Change(program)) glUseProgram(program);
    }
    void BindTexture2D(int unit, GLuint name) {
        assert(unit >= 0 && unit < kTextureUnits);
        if (m_unitTextures[unit].Change(name)) BindTextureNow(unit, name);
    }
    void BindVertexBuffer(GLuint name) {
        if (m_vertexBuffer.Change(name)) glBindBuffer(GL_ARRAY_BUFFER, name);
    }
    void BindIndexBuffer(GLuint name) {
        if (m_indexBuffer.Change(name)) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    }
    /// Enables the attribute arrays whose bits are set and disables all others.
    void SetAttribArrays(unsigned slots);

    /// Binds a texture so that the GL calls that follow reach it.
    void BindForUpload(GLuint name);
    /// Call these as a name is deleted: GL reuses names, so a stale entry would make the next bind look redundant.
    void ForgetTexture(GLuint name);
    void ForgetProgram(GLuint name);

    /// `flags` are eClearFlags.
    void ClearBuffer(const CKEVec4* color, int flags);

    // --- Targets

    enum eTargetFlags { kTargetPooledDepth = 1 };
    /// Directs drawing into the given textures, or with neither onto the screen. The viewport becomes `rect` or
    /// (null) the whole target. Returns -1 when the driver cannot draw into `color`.
    int SetRenderTarget(CKaTexture* color, CKaTexture* depth, int flags, const siRect* rect);
    /// Directs drawing back onto the screen.
    int RetrieveRenderTarget();
    /// Reads nothing back: the pixels stay as they are, and only GL's error flag is cleared.
    int Snapshot(int width, int height, int format, char* pixels);

    // --- Meshes

    /// Moves the geometry that no skin deforms into buffer objects.
    int InitMesh(CKaMesh* mesh);
    int ReleaseMesh(CKaMesh* mesh);

    // --- Textures, in libtarn_hdr only

    /// Makes a texture without storage. Returns -1 when memory runs out.
    int CreateTexture(Ref<CKaTexture>* out);
    int DeleteTexture(CKaTexture* texture);
    /// Uploads every level; `flags` are eTextureFlags. Returns -1, with the texture as it was, for an image that is
    /// empty, has no valid format or is too large.
    int UpdateTexture2D(CKaTexture* texture, const CKaImage* image, int firstLevel, int flags);
    /// Writes one level of `image` into the same level of the texture at (x, y); a compressed level is skipped.
    int UpdateSubTexture2D(CKaTexture* texture, const CKaImage* image, int level, int x, int y);

    // --- Textures, in libtarn_sea only

    /// Makes a texture and uploads `image`, padding an uncompressed one to powers of two at the cost of its smaller
    /// levels. Bits 2 and 3 of `flags` select the filter. An image that cannot be uploaded gives a texture of size 0.
    Ref<CKaTexture> CreateTexture(const CKaImage* image, int flags);

    // --- Effects

    /// Registers an effect under its id, in place of any earlier one.
    int AppendEffect2(Ref<CKaEffect2> effect);
    /// The effect with that id, or null.
    CKaEffect2* CallEffect(int id) const;
    void InitCounters();
    /// Adds the indices that the effects have drawn.
    int GetCounters(sStatistics* statistics) const;

private:
    /// The value last given to GL, or one that matches no request.
    template <class T, T kUnknown>
    class Cached {
    public:
        /// Stores the value and tells whether GL must hear of it.
        bool Change(T value) { return std::exchange(m_value, value) != value; }
        T Get() const { return m_value; }

    private:
        T m_value = kUnknown;
    };
    using CachedMode = Cached<int, 127>;
    /// A switch that keeps the low byte of a request, and tells GL of any request that differs from it.
    class CachedSwitch {
    public:
        bool Change(int value) { return std::exchange(m_value, static_cast<uint8_t>(value)) != value; }
        uint8_t Get() const { return m_value; }

    private:
        uint8_t m_value = 127;
    };
    using CachedName = Cached<GLuint, 0>;
    using CachedBuffer = Cached<GLuint, ~0u>;

    ~CKaGLRender() override;

    int InitGL(EGLDisplay& display, EGLConfig& config, EGLSurface& surface, EGLContext& context);
    int FindConfig(EGLDisplay display, EGLConfig& config);
    int ChooseConfig(EGLDisplay display);
    bool AdoptCurrentContext();
    void ReadSurfaceSize();
    /// Sets the default GL state, which differs between the libraries.
    int InitEffect();
    /// Makes texture name 0 one white pixel, so that a missing texture changes no colour.
    void InitDefaultTexture();

    /// Deletes the effects and the frame buffer, which must happen before the context goes.
    void ReleaseObjects();
    void SelectUnit(int unit);
    void BindTextureNow(int unit, GLuint name);
    void ApplyBlendMode(int mode);
    void AttachDepth(const CKaTexture& color, const CKaTexture* depth, int flags);
    void DeleteBuffer(GLuint& name);
    static void Switch(CachedMode& cache, GLenum capability, bool on) {
        if (cache.Change(on)) on ? glEnable(capability) : glDisable(capability);
    }

    CKaEnvi* m_envi;

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLConfig m_config = nullptr;
    int m_width = 0, m_height = 0;
    bool m_pbuffer = false;

    GLuint m_frameBuffer = 0;
    CachedSwitch m_depthTest, m_depthWrite;
    CachedMode m_culling, m_cullMode, m_blending, m_blendMode, m_activeUnit;
    CachedName m_program;
    std::array<CachedName, kTextureUnits> m_unitTextures;
    CachedBuffer m_vertexBuffer, m_indexBuffer;
    unsigned m_attribArrays = 0;

    std::map<int, Ref<CKaEffect2>> m_effects;
};
