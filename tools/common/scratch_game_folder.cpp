// The scratch game folder: a copy of the databases and links to the rest of the repository's data.
#include "scratch_game_folder.h"

#include "platform/paths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path makeUniqueFolder(const std::string& namePrefix)
{
    // mkdtemp fills in the six X's in place and creates the folder, failing rather than reusing a
    // name that exists; the filled pattern is the path returned.
    std::string pattern = (fs::temp_directory_path() / (namePrefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a working folder under " + fs::temp_directory_path().string());
    return pattern;
}

}  // namespace

void fillGameFolder(const fs::path& folder, const std::string& sourceDir)
{
    // Made absolute because the links below take these paths as their targets, and a relative
    // target would resolve from the link's own folder.
    const fs::path data = fs::absolute(sourceDir) / "data";
    fs::create_directories(folder / "data" / "xml");
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "xml"))
        fs::copy_file(entry.path(), folder / "data" / "xml" / entry.path().filename());
    for (const char* linked : {"map", "gui", "sound"})
        fs::create_directory_symlink(data / linked, folder / "data" / linked);
    fs::create_directories(folder / "data" / "graphics");
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "graphics")) {
        // Linking graphics entry by entry, rather than the whole folder, is what lets temp stay
        // out.
        if (entry.path().filename() != "temp")
            fs::create_symlink(entry.path(), folder / "data" / "graphics" / entry.path().filename());
    }
}

ScratchGameFolder::ScratchGameFolder(const std::string& sourceDir, const std::string& namePrefix)
    : folder_(makeUniqueFolder(namePrefix)), previous_(fs::current_path())
{
    fillGameFolder(folder_, sourceDir);
    // previous_ was read in the initializer list before this change; entering only after filling
    // means ensureDataFolders runs inside the finished folder.
    fs::current_path(folder_);
    platform::ensureDataFolders();
}

ScratchGameFolder::~ScratchGameFolder()
{
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing; leaving first means the process
    // is not inside the folder it removes.
    fs::current_path(previous_, ignored);
    fs::remove_all(folder_, ignored);  // the links go, never what they point to
}
