#pragma once
// An editor with an open solution named "Show" over the fakes: the tree calls the
// selection callback as the tree panel does, and the language texts are the
// English ones. Helpers build screens, programmes, windows and items the way the
// operator does (select, then create).

#include "EditorFakes.h"
#include "ModelTestEnvironment.h"

#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/SolutionTreeOps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture();

    CScreenPropertyImpl* NewScreen();
    CProgramPropertyImpl* NewProgram(IProperty* screen);
    CProgramWndPropertyImpl* NewWindow(IProperty* program);
    IProperty* NewItem(IProperty* window, const wchar_t* path, int kind);
    // A screen with one programme holding one window, named as the editor names them.
    CProgramWndPropertyImpl* NewWindowOnNewScreen();

    // Focuses the explorer view on the container's children and selects some.
    void FocusExplorer(IProperty* container, std::vector<IProperty*> selected);
    std::vector<IProperty*> Children(IProperty* container) const;
    static std::vector<std::wstring> Names(const std::vector<IProperty*>& objects);
    // Notifications sent to the frame since the last call.
    std::vector<int> TakeNotifications();

    ModelTestEnvironment environment;
    FakeEngine engine;
    FakeScreenMan players{engine};
    FakeTree tree;
    FakeExplorer explorer;
    FakeServices services;
    FakeSlideShow slides;
    EditorContext context;
    SolutionTreeOps ops{context};
    CSolutionPropertyImpl* solution = nullptr;
};
