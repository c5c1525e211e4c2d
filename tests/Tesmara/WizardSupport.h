#pragma once
// What the wizard's tests share: a scratch folder, the controller manager's side of
// the test-pattern commands, and the designers on the notification bus.

#include "Tesmara/wizard/IntelligentSettingWizard.h"
#include "Tesmara/wizard/ModuleSettingRecord.h"
#include "Tesmara/wizard/TestPatternChannel.h"
#include "support/SilentNotifyService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tesmaratest {

namespace fs = std::filesystem;
using namespace tesmara;

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (fs::path(testing::TempDir()) / "wizard-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path); }
    fs::path path;
};

// The controller manager's side as far as the wizard sees it: it takes (or refuses)
// each command and keeps what it got.
class RecordingController final : public ITestPatternChannel {
public:
    bool Found() const override { return found; }
    std::string Endpoint() const override { return "controller"; }
    bool Send(const TestPatternCommand& command) override
    {
        got.push_back(command);
        return refuseFrom == 0 || got.size() < refuseFrom;
    }
    bool found = true;
    size_t refuseFrom = 0;  // the n-th command (from 1) and all after it are refused; 0 never
    std::vector<TestPatternCommand> got;
};

// The module and hub designers and the box designer as the wizard meets them on the
// notification bus: the module designer writes the socket and module files for the
// record it gets, the hub designer the hub file; every call is kept.
class DesignerBus final : public SilentNotifyService {
public:
    struct Call {
        std::string target;
        int msg;
        WPARAM wparam;
        std::wstring text;  // lparam as a wide text, for notification 23
    };
    explicit DesignerBus(WizardFiles files) : m_files(std::move(files)) {}

    int Send(const char* target, int msg, WPARAM wparam, LPARAM lparam) override
    {
        Call call{target, msg, wparam, {}};
        if (msg == WizardPeers::kLoadComponent)
            call.text = reinterpret_cast<const wchar_t*>(lparam);
        calls.push_back(call);
        if (msg == WizardPeers::kLayOutModule) {
            module = *reinterpret_cast<const ModuleSettingRecord*>(lparam);
            WriteFile(m_files.Socket(), "socket");
            WriteFile(m_files.Module(), "MDR " + std::to_string(module.width) + "x" + std::to_string(module.height));
            return moduleResult;
        }
        if (msg == WizardPeers::kWriteModuleRange)
            return onModuleRange ? onModuleRange(lparam) : 0;
        if (msg == WizardPeers::kBuildHub) {
            hub = *reinterpret_cast<const HubGenerationRequest*>(wparam);
            if (writeHub)
                WriteFile(m_files.Hub(), ".HDR " + std::to_string(hub.socketCount));
            return 0;
        }
        return 0;
    }

    std::vector<Call> calls;
    ModuleSettingRecord module;
    HubGenerationRequest hub{};
    int moduleResult = 0;
    // The module designer's answer to notification 33 (lparam: the range dialog).
    std::function<int(LPARAM)> onModuleRange;
    bool writeHub = true;

private:
    WizardFiles m_files;
};

}  // namespace tesmaratest
