// A temporary folder for a test, and the repository's folder.
#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with the object. With
// enter(), it is also the working directory until the object goes away, so code that
// writes under "data/" writes there.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void enter();
    // Writes a text or binary file under the folder (parents created); returns its path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_ = false;
};

// The repository's folder (the one that holds data/).
std::string sourceDir();
