/*
 * Moves a cursor over a block of bytes that is either borrowed or read whole from disk into a
 * buffer of its own. The position stays between 0 and the length, so what remains is never
 * negative.
 */
#include "runtime/files/virtual_file.h"

#include <algorithm>
#include <cstdio>

CKaVFile::CKaVFile(const char* path) {
    const auto close = [](std::FILE* file) { std::fclose(file); };
    const std::unique_ptr<std::FILE, decltype(close)> file(std::fopen(path, "rb"), close);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return;

    const auto length = static_cast<size_t>(std::ftell(file.get()));  // a failure is -1, and so too large
    if (length > kMaxBufferSize || std::fseek(file.get(), 0, SEEK_SET) != 0) return;

    m_owned = AllocateBuffer<uint8_t>(length);
    // `m_data` is set only after a full read, so a short one leaves the cursor empty.
    if (m_owned && std::fread(m_owned.get(), 1, length, file.get()) == length) m_data = {m_owned.get(), length};
}

int CKaVFile::Read(void* out, int count) {
    if (Remaining() == 0) return -1;
    // A count of 0 or less copies nothing and is returned as it is.
    count = std::min(count, static_cast<int>(Remaining()));
    if (count > 0) TakeBytes(out, count);
    return count;
}

int CKaVFile::Seek(int offset, enKaPos origin) {
    if (origin < kPosStart || origin > kPosEnd) return -1;
    const int64_t origins[] = {0, m_position, GetTotalLength()};
    // The 64-bit sum cannot wrap, and the length itself is a valid target.
    const int64_t target = origins[origin] + offset;
    if (target >= 0 && target <= GetTotalLength()) m_position = static_cast<int>(target);
    return m_position;
}

int CKaVFile::ReadAllTxt(std::string& out) const {
    out.resize(Remaining());
    m_data.Copy(m_position, out.data(), out.size());
    return static_cast<int>(out.size());
}

bool CKaVFile::Skip(uint64_t length) {
    if (length > Remaining()) return false;
    m_position += static_cast<int>(length);
    return true;
}
