#pragma once

#include <array>
#include <memory>

#include "engine/scene/param_map.h"

class CKaEnvi;
class CKaGLRender;
class CKaTexture;

/// The input of one post-process.
struct ska_post_pack {
    CKaEnvi* envi = nullptr;
    CKaTexture* source = nullptr;
    CKaTexture* target = nullptr;  // null: the screen
    float aspect = 1;              // of the picture as it is seen, whatever the size of the textures
};

/// A full-screen effect. Its parameters feed the "pp_" uniforms of the effects that it draws with.
class CKaPPBase {
public:
    virtual ~CKaPPBase() = default;

    virtual void SetDefaultParam() = 0;
    /// Writes the processed source over the whole target, under the current blend and depth state. Returns 0, or
    /// minus the number of the first step whose effect is missing.
    virtual int Apply(ska_post_pack& pack) = 0;
    /// How many times it takes the picture from one texture to another.
    virtual int GetFlipCount() const { return 1; }
    /// False if `Apply` would leave the target unwritten. A pass then leaves it out of its chain.
    virtual bool CanDraw(const CKaGLRender&) const { return true; }

    CKaParamMap& GetParams() { return m_params; }
    const CKaParamMap& GetParams() const { return m_params; }
    /// Its place in the registry, and its number among all that were made by name.
    int GetKind() const { return m_kind; }
    int GetSerial() const { return m_serial; }

protected:
    /// One full-screen draw; false if the effect is missing.
    bool DrawStep(CKaEnvi& envi, int effect, CKaTexture* target, CKaTexture* source,
                  CKaTexture* second = nullptr) const;

private:
    friend std::unique_ptr<CKaPPBase> KaCreatePostProcess(const char* name);

    CKaParamMap m_params;
    int m_kind = -1, m_serial = 0;
};

/// Takes the colour out of the picture, by the share "Grey".
class CKaPPFade final : public CKaPPBase {
public:
    void SetDefaultParam() override;
    int Apply(ska_post_pack& pack) override;
    bool CanDraw(const CKaGLRender& renderer) const override;
};

/// Does nothing.
class CKaPPBlur final : public CKaPPBase {
public:
    void SetDefaultParam() override {}
    int Apply(ska_post_pack&) override { return 0; }
    bool CanDraw(const CKaGLRender&) const override { return false; }
};

/// Makes what is brighter than "BloomSub" glow. "BloomBlur" is the step of the blur, and "BloomAdd" holds the weights
/// of the picture and of the glow. `Apply` itself sets "BloomStretch", which keeps the glow round on an oblong screen.
class CKaPPBloom final : public CKaPPBase {
public:
    void SetDefaultParam() override;
    int Apply(ska_post_pack& pack) override;
    bool CanDraw(const CKaGLRender& renderer) const override;
};

// The registry of post-processes by name. It starts with "Fade", "Blur" and "Bloom".

using PostProcessFactory = std::unique_ptr<CKaPPBase> (*)();

struct PostProcessEntry {
    char name[32];
    int priority;                // kept, but of no use to a pass
    PostProcessFactory factory;  // null: the entry is free
};

std::array<PostProcessEntry, 8>& ka_getpp_reg_lib();

/// Registers a kind, which only static initialisers may do. Returns its place, or -1 when the registry is full.
int ka_append_pp(const char* name, int priority, PostProcessFactory factory);
/// The place of the first entry with that name, or -1.
int GetPostProcessID(const char* name);
/// Null for an unknown name.
std::unique_ptr<CKaPPBase> KaCreatePostProcess(const char* name);
