#pragma once
// The 16-digit serial number of every module of a box: the box's 12-digit number
// followed by the module's ordinal in the box (counted from 1 over the rows in file
// order, then the modules of each row) as four digits.

#include "common/correction/BoxLayout.h"

#include <string>

namespace korvane {

class ModuleSerialNumbers {
public:
    static constexpr size_t kBoxNumberLength = 12;
    static constexpr size_t kMaxModules = 9999;

    enum class Result { Assigned, BadBoxNumber, TooManyModules };

    // A box of more than 9999 modules is refused: its ordinals would run into the
    // box number and give numbers that belong to another box. Nothing changes then.
    static Result Assign(const std::string& boxNumber, correction::BoxLayout& box);
};

}  // namespace korvane
