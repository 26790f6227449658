/*
 * Stores named values in units of one fixed size, as numbers or text, and reads them back by name.
 * The type is not checked on reading, so a getter has to match the setter that was used. A map
 * takes a new stamp when a name is added, which lets a ParamLookup keep the value it found and
 * compare stamps instead of searching again.
 */
#include "engine/scene/param_map.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>

namespace {

constexpr CParamUnit kZeros;

/// `Passed` is what a `Number` becomes as a variable argument.
template <class Number, class Passed>
CParamUnit TakeNumbers(int count, va_list arguments) {
    // The whole array is stored whatever the count, so 3 and 7 passed with count 2 are followed by
    // zeros, and numbers past kMostNumbers are dropped.
    Number numbers[CKaParamMap::kMostNumbers] = {};
    for (int i = 0; i < std::min(count, CKaParamMap::kMostNumbers); ++i) {
        numbers[i] = static_cast<Number>(va_arg(arguments, Passed));
    }
    return {numbers, sizeof(numbers)};
}

}  // namespace

void CKaParamMap::Restamp() {
    static std::atomic<unsigned> lastStamp{0};
    // All maps draw from one counter, so two maps do not get the same number from it until it
    // wraps around.
    m_stamp = ++lastStamp;
}

int CKaParamMap::Set(const char* name, const CParamUnit& value) {
    if (const auto entry = m_values.find(name); entry != m_values.end()) {
        // Overwriting in place keeps pointers to the entry good, so the stamp can stay as it is.
        entry->second = value;
    } else {
        m_values.emplace(name, value);
        Restamp();
    }
    return 1;
}

const CParamUnit* CKaParamMap::Find(const char* name) const {
    const auto entry = m_values.find(name);
    return entry != m_values.end() ? &entry->second : nullptr;
}

int CKaParamMap::SetParamI(const char* name, int count, ...) {
    va_list arguments;
    va_start(arguments, count);
    const CParamUnit value = TakeNumbers<int, int>(count, arguments);
    va_end(arguments);
    return Set(name, value);
}

int CKaParamMap::SetParamF(const char* name, int count, ...) {
    va_list arguments;
    va_start(arguments, count);
    // A float passed through an ellipsis arrives as a double and must be fetched as one.
    const CParamUnit value = TakeNumbers<float, double>(count, arguments);
    va_end(arguments);
    return Set(name, value);
}

int CKaParamMap::SetParamS(const char* name, const char* text) {
    return Set(name, {text, strnlen(text, CParamUnit::kSize - 1)});
}

template <class T>
int CKaParamMap::Get(const char* name, T& out) const {
    const CParamUnit* value = Find(name);
    // A missing name still writes the output, from kZeros, and is told apart only by the result of
    // -1.
    out = (value ? *value : kZeros).As<T>();
    return value ? 0 : -1;
}

template <class Number>
int CKaParamMap::GetNumbers(const char* name, Number* out, int count) const {
    // The full array is read here first because the caller's may have room for only `count`
    // numbers.
    std::array<Number, kMostNumbers> numbers;
    if (Get(name, numbers) < 0) {
        std::fill_n(out, count, 0);
        return -1;
    }
    std::copy_n(numbers.begin(), std::clamp(count, 0, kMostNumbers), out);
    return 0;
}

int CKaParamMap::GetParamI(const char* name, int* out, int count) const { return GetNumbers(name, out, count); }

int CKaParamMap::GetParamF(const char* name, float* out, int count) const { return GetNumbers(name, out, count); }

int CKaParamMap::GetParamV3(const char* name, CKEVec3& out) const { return Get(name, out); }

int CKaParamMap::GetParamV4(const char* name, CKEVec4& out) const { return Get(name, out); }

// Unlike the other getters, this one leaves the output untouched when the name is missing.
int CKaParamMap::GetParamMtx(const char* name, CKEMatrix& out) const { return IsExist(name) ? Get(name, out) : -1; }

int CKaParamMap::GetParamS(const char* name, std::string& out) const {
    std::array<char, CParamUnit::kSize> text;
    const int result = Get(name, text);
    // The length is bounded because the bytes need not contain a terminator.
    out.assign(text.data(), strnlen(text.data(), text.size()));
    return result;
}

void ParamLookup::Search(const CKaParamMap& map, const char* name) {
    const CParamUnit* value = map.Find(name);
    m_value = value ? value : &kZeros;
    // The stamp is noted even after a miss, since adding the name later changes the map's stamp
    // and so shows that the zeros are out of date.
    m_stamp = map.m_stamp;
}
