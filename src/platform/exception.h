// The platform layer's exception: a message text.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The game library's exception: a message text. Missing resource documents, missing
// resource ids and failures of the window or GUI are reported with it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

}  // namespace platform
