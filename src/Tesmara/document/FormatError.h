#pragma once
// Raised inside a section reader or writer for contents the format cannot hold (a
// colour code out of range, a walk row of the wrong length); the module file's
// load and save boundary catches it as it catches the archive's own failures.

#include <stdexcept>
#include <string>

namespace tesmara {

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tesmara
