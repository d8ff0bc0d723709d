// A temporary folder for one test, removed with everything in it when the owner goes.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
    // Creates a fresh folder under the system's temporary directory.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file below the folder, creating its folders.
    void write(const std::string& relative, const std::string& bytes) const;
    // The file's bytes, or the empty string when it does not exist.
    [[nodiscard]] std::string read(const std::string& relative) const;
    // True when the file exists.
    [[nodiscard]] bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
};
