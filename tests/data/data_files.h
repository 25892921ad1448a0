// The path of a file in the repository's data folder, for the data tests.
#pragma once

#include <string>

// A file of the repository's data folder, as the data tests read it ("xml/units.xml").
std::string dataFile(const std::string& relative);
