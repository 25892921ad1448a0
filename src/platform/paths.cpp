// Data paths written the Windows way made relative, file and folder checks, and the folders the game writes into made.
#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string dataPath(std::string_view backslashPath)
{
    std::string path(backslashPath);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    while (path.rfind("./", 0) == 0)
        path.erase(0, 2);
    return path;
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool ensureDirectory(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

void ensureDataFolders()
{
    ensureDirectory("data/cfg");
    ensureDirectory("data/saved");
    ensureDirectory("data/graphics/temp");
}

}  // namespace platform
