#pragma once
// The objects of one solution file in tree order: screens, their programmes, the
// programme windows of each programme and the items of each window. The nodes own
// their objects.

#include "common/property/IProperty.h"
#include "Dunmoray/ProgramPropertyImpl.h"
#include "Dunmoray/ProgramWndPropertyImpl.h"
#include "Dunmoray/ScreenPropertyImpl.h"

#include <memory>
#include <vector>

struct SolutionWindowNode {
    std::unique_ptr<CProgramWndPropertyImpl> window;
    std::vector<std::unique_ptr<IProperty>> items;  // type codes 4 to 12
};

struct SolutionProgramNode {
    std::unique_ptr<CProgramPropertyImpl> program;
    std::vector<SolutionWindowNode> windows;
};

struct SolutionScreenNode {
    std::unique_ptr<CScreenPropertyImpl> screen;
    std::vector<SolutionProgramNode> programs;
};

struct SolutionContent {
    std::vector<SolutionScreenNode> screens;
};
