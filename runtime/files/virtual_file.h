#pragma once

#include <string>
#include <vector>

#include "runtime/base/byte_reader.h"
#include "runtime/base/memory.h"

enum enKaPos : int { kPosStart = 0, kPosCurrent = 1, kPosEnd = 2 };

/// A cursor for reading a block of memory from front to back.
class CKaVFile {
public:
    /// Borrows the data.
    CKaVFile(const void* data, int length) : m_data(data, length > 0 ? length : 0) {}
    /// Reads a whole file from disk; the cursor is empty when that fails.
    explicit CKaVFile(const char* path);

    int IsValid() const { return m_data.Size() > 0; }
    int GetPosition() const { return m_position; }
    int GetTotalLength() const { return static_cast<int>(m_data.Size()); }
    unsigned Remaining() const { return GetTotalLength() - m_position; }

    /// Copies up to `count` bytes and returns how many; -1 at the end.
    int Read(void* out, int count);
    /// Returns the new position, which is the old one if the target lies outside; -1 for an unknown origin.
    int Seek(int offset, enKaPos origin);
    /// Copies what remains without moving on, and returns its length.
    int ReadAllTxt(std::string& out) const;

    // Each of these takes all that is asked for, or returns false and stays where it is.

    bool Skip(uint64_t length);
    bool TakeBytes(void* out, uint64_t length) { return m_data.Copy(m_position, out, length) && Skip(length); }

    template <class T>
    bool Take(T& record) {
        static_assert(std::is_trivially_copyable_v<T>);
        return TakeBytes(&record, sizeof(T));
    }

    template <class T>
    bool Take(std::vector<T>& records, int64_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Holds(count, sizeof(T))) return false;
        records.resize(static_cast<size_t>(count));
        return TakeBytes(records.data(), records.size() * sizeof(T));
    }

    /// True if `count` items of that size can still follow. Ask before a count from the file sizes an allocation.
    bool Holds(int64_t count, size_t itemSize) const {
        return count >= 0 && static_cast<uint64_t>(count) <= Remaining() / itemSize;
    }

private:
    KaBuffer<uint8_t> m_owned;
    ByteReader m_data;
    int m_position = 0;
};
