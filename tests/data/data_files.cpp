// Files of the repository's data folder, found from the source folder.
#include "data/data_files.h"

#include "support/temp_dir.h"

std::string dataFile(const std::string& relative) { return sourceDir() + "/data/" + relative; }
