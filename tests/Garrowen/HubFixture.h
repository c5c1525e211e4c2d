#pragma once
// A program folder of its own for each test, a host with the real module data
// plug-in that reads socket files, and socket files written in its format.

#include "Garrowen/HubPrompts.h"
#include "support/ScriptedPrompts.h"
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

// Answers the panel's questions from a script (tests/support) and the new hub
// dialog with the sockets given in advance (none left: Cancel).
class ScriptedHubPrompts final : public testsupport::ScriptedPromptsOf<garrowen::HubPrompts> {
public:
    std::optional<std::vector<garrowen::SocketChoice>> ChooseSockets(QWidget*, IPluginHost*) override;
    std::deque<std::optional<std::vector<garrowen::SocketChoice>>> sockets;
};

// `count` copies of a socket of these pin types, as the new hub dialog gives them.
std::vector<garrowen::SocketChoice> Choices(const std::vector<uint8_t>& types, int count);
