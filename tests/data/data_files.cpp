#include "data/data_files.h"

#include "support/temp_dir.h"

std::string dataFile(const std::string& relative) { return sourceDir() + "/data/" + relative; }
