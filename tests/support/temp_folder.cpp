/*
 * Keeps test files in a uniquely named folder; failing to make it aborts, failing to write only
 * fails the test.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() : m_path(fs::absolute(fs::temp_directory_path() / "tarn-XXXXXX")) {
    // Replaces the X's in place, so `m_path` then holds the real name.
    if (mkdtemp(m_path.data())) return;
    std::perror(m_path.c_str());
    std::abort();
}

TempFolder::~TempFolder() { fs::remove_all(m_path); }

void TempFolder::Write(const std::string& name, std::string_view text) const {
    const fs::path path = fs::path(m_path) / name;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Without the flush, a late write error would escape the check below.
    file << text << std::flush;
    EXPECT_TRUE(file.good()) << "cannot write " << path;
}

void TempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TempFolder::Read(const std::string& name) const {
    std::ostringstream content;
    // A missing file inserts nothing, which sets failbit on `content` but does not throw.
    content << std::ifstream(fs::path(m_path) / name, std::ios::binary).rdbuf();
    return content.str();
}
