#pragma once

#include "platform/resource_document.h"

#include <string>
#include <vector>

// The repository's data folder, as the data tests read it.
std::string dataFile(const std::string& relative);

// One of the XML databases under data/xml/, e.g. openDatabase("units.xml").
platform::ResourceDocument openDatabase(const std::string& name);
