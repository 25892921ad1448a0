#include "data/data_files.h"

#include "support/temp_dir.h"

std::string dataFile(const std::string& relative) { return sourceDir() + "/data/" + relative; }

platform::ResourceDocument openDatabase(const std::string& name)
{
    return platform::ResourceDocument(dataFile("xml/" + name));
}
