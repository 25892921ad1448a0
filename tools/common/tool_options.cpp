// The `--name value` options of the tools' command lines, and the numbers they take.
#include "tool_options.h"

#include <cstdlib>

bool readOptions(int argc, char** argv, const std::function<bool(const std::string& name, const char* value)>& take)
{
    if (argc % 2 == 0)
        return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!take(argv[i], argv[i + 1]))
            return false;
    }
    return true;
}

bool readPositive(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0;
}

bool readPositive(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value > 0.0;
}
