#pragma once
// What the screen-control tests hand the dialogs: a prompt runner that runs the task
// on the test's thread and keeps what the prompt showed, a sleeper that only counts
// the pauses, and services that keep the settings written and the notifications.

#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace screentest {

using namespace ostrelle;

class RecordingPrompt final : public IPromptRunner, private IPromptChannel {
public:
    void Run(const std::function<void(IPromptChannel&)>& task) override
    {
        ++runs;
        task(*this);
    }
    std::vector<std::wstring> lines;
    std::vector<uint32_t> colours;
    int closes = 0;
    int runs = 0;

private:
    void ShowPromptText(const std::wstring& text, int, uint32_t colour) override
    {
        lines.push_back(text);
        colours.push_back(colour);
    }
    void ClosePrompt() override { ++closes; }
};

struct Recorder {
    RecordingPrompt prompt;
    std::vector<int> pauses;  // ms, in order
    std::map<std::wstring, std::wstring> settings;  // "Section/key" -> value
    std::vector<std::tuple<int, WPARAM, std::vector<uint16_t>>> notifications;  // msg, wparam, three codes for 20487
    std::vector<std::pair<QString, QString>> messages;

    int PausedMs() const
    {
        int total = 0;
        for (int p : pauses)
            total += p;
        return total;
    }

    ScreenDialogServices Services(IControllerPipes& pipes)
    {
        ScreenDialogServices services;
        services.pipes = &pipes;
        services.prompt = &prompt;
        services.sleep = [this](std::chrono::milliseconds ms) { pauses.push_back(static_cast<int>(ms.count())); };
        services.text = [](const wchar_t* key) { return std::wstring(key); };
        services.readSetting = [this](const wchar_t* section, const wchar_t* key) -> std::optional<std::wstring> {
            const auto found = settings.find(std::wstring(section) + L"/" + key);
            if (found == settings.end())
                return std::nullopt;
            return found->second;
        };
        services.writeSetting = [this](const wchar_t* section, const wchar_t* key, const std::wstring& value) {
            settings[std::wstring(section) + L"/" + key] = value;
            return true;
        };
        services.notifyFrame = [this](int msg, WPARAM wparam, LPARAM lparam) {
            std::vector<uint16_t> codes;
            if (msg == NTF_FIXED_BRIGHTNESS && lparam) {
                const auto* values = reinterpret_cast<const uint16_t*>(lparam);
                codes.assign(values, values + 3);
            }
            notifications.emplace_back(msg, wparam, codes);
        };
        services.message = [this](const QString& text, const QString& caption) { messages.emplace_back(text, caption); };
        return services;
    }
};

}  // namespace screentest

namespace screentest {

// Pipes that are never served (the files' dialogs send nothing).
class NullPipes final : public ostrelle::IControllerPipes {
public:
    std::unique_ptr<ostrelle::IPipeConnection> OpenStatus(int) override { return nullptr; }
    std::unique_ptr<ostrelle::IPipeConnection> OpenCommand(int) override { return nullptr; }
};

}  // namespace screentest
