/*
 * Turns loosely typed start-up wishes into field values the engine supports. Numeric setters
 * clamp, fall back or ignore, and colour requests are resolved through one table, so that type and
 * bit depth stay in step. SetConfig splits the host's text into items and sends those with an
 * engine key through the same setters, while the rest are kept as plain strings.
 */
#include "runtime/env/entry_param.h"

#include <android/native_window_jni.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/base/log.h"
#include "runtime/base/string_helpers.h"

namespace {

constexpr int kMaxAALevel = 4;
constexpr int kMaxFilterLevel = 3;
constexpr int kMaxOrientationLock = 2;

struct ColorLayout {
    int channels;
    eColorType type;
    uint8_t bits;
};

// The first is the fallback, and of those with the same number of bits the first is meant.
constexpr ColorLayout kColorLayouts[] = {
    {0x5650, kColorType565, 16}, {0x4444, kColorType4444, 16}, {0x5551, kColorType5551, 16},
    {0x8880, kColorType888, 24}, {0x8888, kColorType8888, 32},
};

// The member pointer selects the column to search, so one table converts from bits, channels or
// type. A value found nowhere yields the first row, never a failure.
template <class Field>
const ColorLayout& FindLayout(Field ColorLayout::*field, int value) {
    for (const ColorLayout& layout : kColorLayouts) {
        if (layout.*field == value) return layout;
    }
    return kColorLayouts[0];
}

constexpr int kNoChannels = -1;

/// Reads each character as one hexadecimal place, counting from '0'. A character that is no such place makes the
/// whole value kNoChannels, so that no text but the five layouts' own can choose one of them.
int ParseChannels(const std::string& digits) {
    constexpr int kLargestPlace = 0xF;
    int channels = 0;
    for (const unsigned char character : digits) {
        // Places above 9 are the characters that follow '9' in ASCII, so ':' is 10 and '?' is 15,
        // while 'A' gives 17 and is refused. "5650" grows as 5, 0x56, 0x565, 0x5650.
        const int place = character - '0';
        if (place < 0 || place > kLargestPlace) return kNoChannels;
        channels = channels << 4 | place;
    }
    return channels;
}

// Needs a non-empty `value`, which SetConfig ensures. Unknown engine keys, and colour values of
// another length than four, are dropped silently; the length also keeps ParseChannels from
// overflowing.
void ApplyEngineKey(ska_entry_param& parameters, const std::string& key, const std::string& value) {
    const bool on = value.front() == 't';
    if (key == "_AA") {
        parameters.SetAALevel(on ? 1 : 0);
    } else if (key == "_AUTO_CONFIG") {
        parameters.SetFlag(kEntryAutoConfig, on ? uint32_t{kEntryAutoConfig} : 0);
    } else if (key == "_COLOR_TYPE" && value.size() == 4) {
        parameters.SetColorType(ParseChannels(value));
    }
}

}  // namespace

void ska_entry_param::Default() {
    // The fields to keep are carried over to a fresh object, so a field added later is reset
    // without a change here.
    ska_entry_param defaults;
    defaults.flags = flags;
    defaults.config = std::move(config);
    *this = std::move(defaults);
}

// Goes by way of the channels so that both colour fields change together: 24 finds 0x8880, which
// sets kColorType888 and 24 bits.
void ska_entry_param::SetColorBit(int bits) { SetColorType(FindLayout(&ColorLayout::bits, bits).channels); }

void ska_entry_param::SetColorType(int channels) {
    const ColorLayout& layout = FindLayout(&ColorLayout::channels, channels);
    colorType = layout.type;
    colorBits = layout.bits;
}

int ska_entry_param::ColorChannels() const { return FindLayout(&ColorLayout::type, colorType).channels; }

void ska_entry_param::SetDepthBit(int bits) { depthBits = bits == 0 || bits == 24 ? bits : 16; }

void ska_entry_param::SetStencilBit(int bits) { stencilBits = bits == 8 ? bits : 0; }

void ska_entry_param::SetAALevel(int level) { aaLevel = std::clamp(level, 0, kMaxAALevel); }

void ska_entry_param::SetFilterLevel(int level) { filterLevel = std::clamp(level, 0, kMaxFilterLevel); }

void ska_entry_param::SetLockOritation(int lock) {
    if (lock >= 0 && lock <= kMaxOrientationLock) lockOrientation = lock;
}

void ska_entry_param::SetNativeWindow(void* env, void* surface) {
    if (!surface) {
        SetFlag(kEntryAdoptContext, kEntryAdoptContext);
        nativeWindow = nullptr;
        return;
    }
    // Cleared before the window is known, so a surface without a window still turns context
    // adoption off.
    SetFlag(kEntryAdoptContext, 0);
    // The call acquires a reference to the window, and `nativeWindow` takes it over.
    ANativeWindow* window = ANativeWindow_fromSurface(static_cast<JNIEnv*>(env), static_cast<jobject>(surface));
    if (!window) return;
    width = static_cast<uint16_t>(ANativeWindow_getWidth(window));
    height = static_cast<uint16_t>(ANativeWindow_getHeight(window));
    nativeWindow = window;
}

int ska_entry_param::SetConfig(const char* text) {
    // Only `config` starts over. An engine key that is absent from the text leaves its field as it
    // was.
    config.clear();
    if (!text) return 0;

    std::vector<std::string> items;
    KaSF::Split(text, items, ";");
    for (const std::string& item : items) {
        // An item's first character is no part of its key.
        const size_t dollar = item.find('$');
        // Skips items without a key or a value, which makes both front() calls below valid. In
        // "#_AA$true" the dollar is at 4, so the key is the 3 characters from 1, "_AA", and the
        // value is "true".
        if (dollar == std::string::npos || dollar < 2 || dollar + 1 == item.size()) continue;
        const std::string key = item.substr(1, dollar - 1);
        const std::string value = item.substr(dollar + 1);

        if (key.front() == '_') {
            ApplyEngineKey(*this, key, value);
        } else {
            // When a key occurs twice, the later item wins.
            config[key] = value;
            KaLog(kLogInfo, "ConfigParam(%s):%s", key.c_str(), value.c_str());
        }
    }
    return 0;
}
