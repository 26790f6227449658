#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

/// What the math classes share. Each is its record and nothing more, is left unset by default construction, and can be
/// passed wherever a pointer to the record is expected.
template <class Record>
class RecordClass : public Record {
public:
    RecordClass() = default;
    constexpr RecordClass(const Record& record) : Record(record) {}

    /// Reads the record from consecutive floats. A template, so that neither a literal 0 nor a shorter vector passes
    /// for the pointer.
    template <class Float, class = std::enable_if_t<std::is_same_v<Float, float>>>
    explicit RecordClass(const Float* values) {
        std::memcpy(static_cast<Record*>(this), values, sizeof(Record));
    }

    operator Record*() { return this; }
    operator const Record*() const { return this; }
};

/// A math class that can also be used as an array of floats.
template <class Record>
class FloatArrayClass : public RecordClass<Record> {
public:
    using RecordClass<Record>::RecordClass;

    operator float*() { return reinterpret_cast<float*>(this); }
    operator const float*() const { return reinterpret_cast<const float*>(this); }
    float& operator[](std::ptrdiff_t index) { return static_cast<float*>(*this)[index]; }
    const float& operator[](std::ptrdiff_t index) const { return static_cast<const float*>(*this)[index]; }
};
