// Temporary test folders: made, entered as the working directory, written into and removed; and the repository's folder.
#include "support/temp_dir.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

TempDir::TempDir()
{
    // The process id and a counter shared by all objects keep names apart between tests and
    // between runs at the same time.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("korvanth-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id is cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // The working directory is restored before removal. The error_code form keeps the destructor
    // from throwing.
    if (entered_)
        std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::enter()
{
    // Only the first call records the previous folder, so a second enter() still restores the
    // original one.
    if (!entered_)
        previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    entered_ = true;
}

std::string TempDir::write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path target = path_ / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << content;
    return target.string();
}

std::string sourceDir() { return KORVANTH_SOURCE_DIR; }
