#pragma once

#include <cstring>
#include <map>
#include <string>
#include <type_traits>

#include "math/matrix.h"

/// One value, without a type: its writer and its readers must agree on what it is.
class CParamUnit {
public:
    static constexpr size_t kSize = 64;

    CParamUnit() = default;
    /// The bytes beyond `size` stay zero.
    CParamUnit(const void* value, size_t size) { std::memcpy(m_bytes, value, size); }

    template <class T>
    T As() const {
        static_assert(sizeof(T) <= kSize && std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(static_cast<void*>(&value), m_bytes, sizeof(T));
        return value;
    }

private:
    unsigned char m_bytes[kSize] = {};
};

/// Named values for effects and passes to read.
///
/// Setters replace the whole value and return 1. Getters return 0, or -1 and zeros for a name that was never set.
class CKaParamMap {
public:
    static constexpr int kMostNumbers = 4;

    CKaParamMap() { Restamp(); }
    CKaParamMap(const CKaParamMap&) = delete;
    CKaParamMap& operator=(const CKaParamMap&) = delete;

    /// `count` ints or floats follow, of which the first kMostNumbers are kept.
    int SetParamI(const char* name, int count, ...);
    int SetParamF(const char* name, int count, ...);
    int SetParamV3(const char* name, const skevec3* value) { return Set(name, {value, sizeof(*value)}); }
    int SetParamV4(const char* name, const skevec4* value) { return Set(name, {value, sizeof(*value)}); }
    int SetParamMtx(const char* name, const skematrix* value) { return Set(name, {value, sizeof(*value)}); }
    /// Keeps the first 63 characters.
    int SetParamS(const char* name, const char* text);

    int GetParamI(const char* name, int* out, int count) const;
    int GetParamF(const char* name, float* out, int count) const;
    int GetParamV3(const char* name, CKEVec3& out) const;
    int GetParamV4(const char* name, CKEVec4& out) const;
    /// For a missing name, `out` stays as it is.
    int GetParamMtx(const char* name, CKEMatrix& out) const;
    int GetParamS(const char* name, std::string& out) const;
    int IsExist(const char* name) const { return Find(name) != nullptr; }

private:
    friend class ParamLookup;

    int Set(const char* name, const CParamUnit& value);
    const CParamUnit* Find(const char* name) const;
    template <class T>
    int Get(const char* name, T& out) const;
    template <class Number>
    int GetNumbers(const char* name, Number* out, int count) const;
    void Restamp();

    std::map<std::string, CParamUnit, std::less<>> m_values;
    unsigned m_stamp = 0;  // unique in the process to this map with these names
};

/// Reads one parameter frame after frame, searching for its name only when the map is another or has gained names.
class ParamLookup {
public:
    /// Always pass the same name. One that was never set reads as zeros.
    const CParamUnit& Read(const CKaParamMap& map, const char* name) {
        if (m_stamp != map.m_stamp) Search(map, name);
        return *m_value;
    }

private:
    void Search(const CKaParamMap& map, const char* name);

    unsigned m_stamp = 0;
    const CParamUnit* m_value = nullptr;
};
