#pragma once
// What the screen-control dialogs need from the frame, as values they are handed:
// the command pipe, the prompt that runs a command's worker while it is modal, the
// sleeper of the prompt's pauses, the language texts, the user settings, the
// notifications to the frame, message boxes and the file chooser. The frame gives
// the real ones; tests give their own.

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/screen_control/ScreenCommandTask.h"
#include "common/OstrelleIds.h"  // the frame notifications the dialogs send
#include "platform/Types.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrelle {

struct ScreenDialogServices {
    IControllerPipes* pipes = nullptr;
    IPromptRunner* prompt = nullptr;
    Sleeper sleep;
    std::function<std::wstring(const wchar_t* key)> text;
    std::function<std::optional<std::wstring>(const wchar_t* section, const wchar_t* key)> readSetting;
    std::function<bool(const wchar_t* section, const wchar_t* key, const std::wstring& value)> writeSetting;
    std::function<void(int msg, WPARAM wparam, LPARAM lparam)> notifyFrame;
    std::function<void(const QString& text, const QString& caption)> message;
    // The chosen file, empty when the user cancelled.
    std::function<QString(const QString& filter, const QString& suffix)> openFile;
    std::function<QString(const QString& filter, const QString& suffix)> saveFile;

    QString Text(const wchar_t* key) const { return text ? QString::fromStdWString(text(key)) : QString::fromWCharArray(key); }
    CommandTexts Texts(const wchar_t* start, const wchar_t* failure, const wchar_t* success) const;
    // Runs the requests behind the prompt; a run without pipes or prompt reaches nothing.
    CommandRun Run(const CommandTexts& texts, std::vector<PipeBlock> requests, uint32_t replyCode, int waitMs) const;
};

// A code 0-128 as a whole percentage: code / 128 in single precision, times 100, cut.
int BrightnessPercent(uint16_t code);
// Whether a code is a brightness: the controller manager reports 0xFFFF when the
// boxes of a controller have no brightness in common.
constexpr uint16_t kFullBrightness = 128;
constexpr bool IsKnownBrightness(uint16_t code) { return code <= kFullBrightness; }
// A code as its percentage ("79%"), or `unknown` for a code that is no brightness.
QString BrightnessPercentText(uint16_t code, const QString& unknown);
// "red(%d%%),green(%d%%),blue(%d%%)" as the language gives it, red first; a code that
// is no brightness shows as `unknown` in place of its percentage.
QString BrightnessText(const QString& format, const std::array<uint16_t, 3>& codes, const QString& unknown);
// Bytes 1 to 6 of the id, each in upper-case hexadecimal without leading zero.
QString DeviceIdText(const DeviceId& id);

}  // namespace ostrelle
