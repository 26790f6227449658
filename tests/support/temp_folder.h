#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A fresh folder that is removed, with all it holds, when this object dies.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Absolute, without a trailing slash.
    const std::string& Path() const { return m_path; }

    /// Writes a file, and makes the folders that `name` mentions.
    void Write(const std::string& name, std::string_view text) const;
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    /// The content of a file; empty when there is none.
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};
