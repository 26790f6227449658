#pragma once

#include <cstdint>
#include <map>
#include <string>

struct ANativeWindow;

/// Bits of `ska_entry_param::flags`.
enum eEntryFlag : uint32_t {
    kEntryAutoConfig = 1,    ///< Let EGL choose the frame buffer, and rank the configurations only if it finds none.
    kEntryAdoptContext = 2,  ///< There is no window: draw with the context that is current on the starting thread.
};

/// Channel layouts of the colour buffer. The high nibble is 4 for those with alpha and 3 for the others.
enum eColorType : uint8_t {
    kColorType888 = 0x30,
    kColorType565 = 0x31,
    kColorType8888 = 0x40,
    kColorType4444 = 0x41,
    kColorType5551 = 0x42,
};

/// The start-up choices of one scene's engine: the defaults, then the scene's wishes, then the host's.
struct ska_entry_param {
    uint8_t colorBits = 16;   ///< 16, 24 or 32.
    uint8_t depthBits = 16;   ///< 0, 16 or 24.
    uint8_t stencilBits = 0;  ///< 0 or 8.
    uint8_t aaLevel = 0;      ///< 0 to 4.
    uint32_t flags = 0;       ///< `eEntryFlag` bits.
    uint8_t pbuffer = 0;      ///< Non-zero: draw off screen, into `width` x `height` pixels.
    uint8_t reference = 0;    ///< Not read by the engine.
    uint8_t colorType = kColorType565;
    uint8_t filterLevel = 7;        ///< Not read by the engine.
    uint8_t lockOrientation = 0;    ///< Not read by the engine.
    uint8_t orientationSender = 0;  ///< Non-zero: a resize leaves the OS layer's landscape flag alone.
    uint8_t imageDecodeOption = 0;  ///< Non-zero: image decoding is given a hint, which it ignores.
    uint16_t width = 16;
    uint16_t height = 16;
    uint8_t debug = 0;  ///< Non-zero: render passes also draw node bounds.
    void* displayId = nullptr;
    ANativeWindow* nativeWindow = nullptr;      ///< One reference, which `CKaEnvi::Exit` releases.
    std::map<std::string, std::string> config;  ///< The keys of `SetConfig` that are not the engine's.

    /// Resets every field but `flags` and `config`.
    void Default();

    /// 16, 24 or 32; anything else counts as 16.
    void SetColorBit(int bits);
    /// One hexadecimal digit for each channel: 0x5650, 0x4444, 0x5551, 0x8880 or 0x8888; anything else is 0x5650.
    void SetColorType(int channels);
    /// 0, 16 or 24; anything else counts as 16.
    void SetDepthBit(int bits);
    /// 0 or 8; anything else counts as 0.
    void SetStencilBit(int bits);
    /// Clamped into 0 to 4.
    void SetAALevel(int level);
    /// Clamped into 0 to 3.
    void SetFilterLevel(int level);
    /// 0, 1 or 2; anything else is ignored.
    void SetLockOritation(int lock);
    void SetOritSender(int sender) { orientationSender = static_cast<uint8_t>(sender); }
    void NeedPBuffer(bool need) { pbuffer = need; }
    void NeedReference(bool need) { reference = need; }
    /// Clears the bits of `mask`, then sets those of `value`.
    void SetFlag(uint32_t mask, uint32_t value) { flags = (flags & ~mask) | value; }
    /// Does nothing.
    void SetBitmap(int, int) {}

    /// Takes the window and size of a Java Surface; a null surface chooses `kEntryAdoptContext`. `nativeWindow` stays
    /// as it was when the surface has no window. The arguments are a JNIEnv* and a jobject, which the engine never
    /// sees.
    void SetNativeWindow(void* env, void* surface);

    /// Applies items of the form `<any character><key>$<value>`, separated by ";". The engine's keys are _AA,
    /// _AUTO_CONFIG (both true for a value that starts with "t") and _COLOR_TYPE (four digits). Keys that do not start
    /// with "_" become the new `config`. `text` may be null. Returns 0.
    int SetConfig(const char* text);

    /// The bits of each channel of `colorType`, in the form that `SetColorType` takes.
    int ColorChannels() const;
    bool HasAlpha() const { return (ColorChannels() & 0xF) != 0; }
};
