/*
 * Connects the dialogs to the command task and formats brightness codes and device ids for
 * display. Run passes the task to the prompt runner and hands its result back once the prompt has
 * closed.
 */
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include "Ostrelle/controller_manager/PromptMessageDlg.h"

namespace ostrelle {

CommandTexts ScreenDialogServices::Texts(const wchar_t* start, const wchar_t* failure, const wchar_t* success) const
{
    // A null key gives an empty text, which for `success` means that none is shown.
    const auto get = [this](const wchar_t* key) { return key ? Text(key).toStdWString() : std::wstring(); };
    return {get(start), get(failure), get(success)};
}

CommandRun ScreenDialogServices::Run(const CommandTexts& texts, std::vector<PipeBlock> requests, uint32_t replyCode,
                                     int waitMs) const
{
    CommandRun run;
    if (!pipes || !prompt)
        return run;
    // Calling an empty std::function would throw, so a missing sleeper becomes one that does not
    // wait.
    const Sleeper pause = sleep ? sleep : Sleeper([](std::chrono::milliseconds) {});
    // The task writes to locals by reference, so the runner must not return before it has ended.
    prompt->Run([&](IPromptChannel& channel) {
        run = RunScreenCommand(*pipes, channel, texts, requests, replyCode, waitMs, pause);
    });
    return run;
}

int BrightnessPercent(uint16_t code)
{
    // The cast cuts: 102 / 128 * 100 is 79.69 and gives 79.
    return static_cast<int>(static_cast<float>(code) / 128.0f * 100.0f);
}

QString BrightnessPercentText(uint16_t code, const QString& unknown)
{
    return IsKnownBrightness(code) ? QStringLiteral("%1%").arg(BrightnessPercent(code)) : unknown;
}

QString BrightnessText(const QString& format, const std::array<uint16_t, 3>& codes, const QString& unknown)
{
    // The language's printf form, "%d%%" three times; the search goes on after what
    // was put in, so a text put in is never taken for the next code.
    QString text = format;
    qsizetype from = 0;
    for (uint16_t code : codes) {
        // The four characters "%d%%" are replaced as a whole, so code 64 turns "red(%d%%)" into
        // "red(50%)". With fewer than three places the remaining codes are left out.
        const qsizetype at = text.indexOf(QStringLiteral("%d%%"), from);
        if (at < 0)
            break;
        const QString shown = BrightnessPercentText(code, unknown);
        text.replace(at, 4, shown);
        from = at + shown.size();
    }
    return text;
}

QString DeviceIdText(const DeviceId& id)
{
    QString text;
    for (size_t i = 1; i <= 6; ++i)
        text += QString::number(id[i], 16).toUpper();
    return text;
}

}  // namespace ostrelle
