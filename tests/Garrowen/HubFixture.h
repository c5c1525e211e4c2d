#pragma once
// A program folder of its own for each test, a host with the real module data
// plug-in that reads socket files, and socket files written in its format.

#include "Garrowen/HubPrompts.h"
#include "support/InProcessHost.h"
#include "support/ScopedUserFolders.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class HubFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Root() const { return m_root; }
    // Writes a socket file (.mjk) with these pin types below the program folder.
    std::wstring WriteSocket(const std::string& relative, const std::vector<uint8_t>& types) const;
    std::wstring Wide(const std::filesystem::path& path) const;
    std::string ReadBytes(const std::filesystem::path& path) const;

    InProcessHost m_host;
    std::filesystem::path m_root;
    std::optional<testsupport::ScopedUserFolders> m_user;  // beside the program folder
};

// Answers of the panel's questions, given in advance; what was asked is recorded.
class ScriptedPrompts final : public garrowen::HubPrompts {
public:
    struct Script {
        std::deque<bool> answers;
        std::deque<DesignDocumentPanel::Answer> closeAnswers;  // none left: No
        std::deque<std::optional<std::wstring>> paths;
        std::deque<std::optional<std::vector<garrowen::SocketChoice>>> sockets;
        std::vector<QString> asked;     // questions and messages, in order
    };
    explicit ScriptedPrompts(Script& script) : m_script(script) {}

    bool AskYesNo(QWidget*, const QString& text) override;
    DesignDocumentPanel::Answer AskYesNoCancel(QWidget*, const QString& text) override;
    void ShowMessage(QWidget*, const QString& text) override { m_script.asked.push_back(text); }
    std::optional<std::wstring> OpenPath(QWidget*, const std::wstring&) override { return NextPath(); }
    std::optional<std::wstring> SavePath(QWidget*, const std::wstring&) override { return NextPath(); }
    std::optional<std::vector<garrowen::SocketChoice>> ChooseSockets(QWidget*, IPluginHost*) override;

private:
    std::optional<std::wstring> NextPath();
    Script& m_script;
};

// `count` copies of a socket of these pin types, as the new hub dialog gives them.
std::vector<garrowen::SocketChoice> Choices(const std::vector<uint8_t>& types, int count);
