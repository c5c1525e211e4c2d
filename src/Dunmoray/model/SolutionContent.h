#pragma once
// The objects of one solution file in tree order: screens, their programmes, the
// programme windows of each programme and the items of each window. The nodes own
// their objects.

#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "common/property/IProperty.h"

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

// The same tree of objects without owning them: what a save writes. The editor
// saves its own objects through it, so that each keeps its identity in the file.
struct SolutionWindowView {
    IProperty* window = nullptr;
    std::vector<IProperty*> items;
};

struct SolutionProgramView {
    IProperty* program = nullptr;
    std::vector<SolutionWindowView> windows;
};

struct SolutionScreenView {
    IProperty* screen = nullptr;
    std::vector<SolutionProgramView> programs;
};

struct SolutionContentView {
    std::vector<SolutionScreenView> screens;

    static SolutionContentView Of(const SolutionContent& content)
    {
        SolutionContentView view;
        for (const SolutionScreenNode& screen : content.screens) {
            SolutionScreenView& screenView = view.screens.emplace_back();
            screenView.screen = screen.screen.get();
            for (const SolutionProgramNode& program : screen.programs) {
                SolutionProgramView& programView = screenView.programs.emplace_back();
                programView.program = program.program.get();
                for (const SolutionWindowNode& window : program.windows) {
                    SolutionWindowView& windowView = programView.windows.emplace_back();
                    windowView.window = window.window.get();
                    for (const auto& item : window.items)
                        windowView.items.push_back(item.get());
                }
            }
        }
        return view;
    }
};
