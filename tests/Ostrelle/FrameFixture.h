#pragma once
// The frame's test bench: a temporary program folder (with runinfo.ini and a
// private socket folder), an in-process host with the fake services and the fake
// editor, set as the module-wide host, and scripted message-box answers.

#include "FakeEditor.h"
#include "FakeServices.h"
#include "Ostrelle/controller_manager/ControllerManager.h"
#include "Ostrelle/window/FramePrompts.h"
#include "support/InProcessHost.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Answers the message boxes in the order given and records their texts.
class ScriptedPrompts final : public ostrelle::IFramePrompts {
public:
    std::deque<ostrelle::PromptAnswer> answers;
    std::vector<std::string> asked;  // the text keys (the fake language answers with them)

    ostrelle::PromptAnswer Ask(QWidget*, const QString& text, const QString&, ostrelle::PromptButtons,
                               ostrelle::PromptIcon) override;
};

// A controller manager that only counts.
class FakeControllerManager final : public ostrelle::IControllerManager {
public:
    struct Counts {
        bool running = false;
        int isRunning = 0, starts = 0, terminates = 0, closingMessages = 0;
    };
    explicit FakeControllerManager(Counts& counts) : m_counts(counts) {}
    bool IsRunning() override { ++m_counts.isRunning; return m_counts.running; }
    bool Start() override { ++m_counts.starts; return true; }
    bool Terminate() override { ++m_counts.terminates; return true; }
    bool TellPlayerClosing() override { ++m_counts.closingMessages; return true; }

private:
    Counts& m_counts;
};

namespace ostrelle {
class CFrameCore;
class CMainFrame;
}  // namespace ostrelle
class QWidget;
class QPoint;

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window over `core` as the modal run makes it, answering with the
    // scripted prompts: created, initialised and, after the splash's two ticks, shown.
    std::unique_ptr<ostrelle::CMainFrame> MakeStartedFrame(ostrelle::CFrameCore& core);
    // A left click at a client point as the mouse makes it: move, press, release.
    static void Click(QWidget& window, QPoint at);

    // The player's run-info settings: the user's runinfo.ini.
    void WriteRunInfo(const std::string& text);
    // A file the program folder ships (or an older installation left there).
    void WriteProgramFile(const std::string& name, const std::string& text);
    std::string ProgramFolder() const { return m_folder.string() + "/"; }
    // The user's copy of a settings file of the program folder, and writing it.
    std::string UserFile(const std::string& name) const;
    void WriteUserFile(const std::string& name, const std::string& text);

    InProcessHost host;
    FakeConfigPlugin config;
    FakeNotifyPlugin bus;
    FakeLanguagePlugin language;
    FakeEditorPlugin editorPlugin;
    FakeEditor& editor = editorPlugin.editor;
    ScriptedPrompts prompts;

private:
    std::filesystem::path m_scratch;  // holds the program folder, the user folders and the sockets
    std::filesystem::path m_folder;
};
