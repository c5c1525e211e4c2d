/*
 * Connects each button of the socket page to one action on the canvas through a command table,
 * which the constructor fills and AddButtons reads. Running a command makes its canvas call and
 * turns the resulting bool into 0 or -1. UpdateButtons is static and never looks at the table: it
 * finds the buttons by the same command numbers, so both sides must keep to the numbering in
 * SocketPins.
 */
#include "Tesmara/ui/SocketPageCommands.h"

#include "Tesmara/document/ModuleInfo.h"
#include "Tesmara/document/SocketPins.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/SocketFrameCanvas.h"

namespace tesmara {
namespace {

struct SignalButton {
    const wchar_t* key;
    const char* image;
};

// A row's position is its signal's index and so decides its command: row 4 becomes 65537 + 4 =
// 65541. Reordering rows would put a text and picture on another signal. The key numbers run one
// ahead of the picture numbers.
constexpr SignalButton kSignalButtons[SocketPins::kSignalCount] = {
    {L"IDS_MODULE_SIGNAL_1", "socket_frame_background_0.bmp"},
    {L"IDS_MODULE_SIGNAL_2", "socket_frame_background_1.bmp"},
    {L"IDS_MODULE_SIGNAL_3", "socket_frame_background_2.bmp"},
    {L"IDS_MODULE_SIGNAL_4", "socket_frame_background_3.bmp"},
    {L"IDS_MODULE_SIGNAL_5", "socket_frame_background_4.bmp"},
    {L"IDS_MODULE_SIGNAL_6", "socket_frame_background_5.bmp"},
    {L"IDS_MODULE_SIGNAL_7", "socket_frame_background_6.bmp"},
    {L"IDS_MODULE_SIGNAL_8", "socket_frame_background_7.bmp"},
    {L"IDS_MODULE_SIGNAL_9", "socket_frame_background_8.bmp"},
    {L"IDS_MODULE_SIGNAL_10", "socket_frame_background_9.bmp"},
    {L"IDS_MODULE_SIGNAL_11", "socket_frame_background_10.bmp"},
    {L"IDS_MODULE_SIGNAL_12", "socket_frame_background_11.bmp"},
};

}  // namespace

SocketPageCommands::SocketPageCommands(SocketFrameCanvas& canvas, std::function<bool()> shown)
{
    for (int index = 0; index < SocketPins::kSignalCount; ++index) {
        const int command = SocketPins::kFirstSignalCommand + index;
        // The lambda refers to the canvas, which must outlive this object, but copies the command
        // number, because the loop's variable is gone by the time it runs.
        m_commands.Register({command, kSignalButtons[index].key, kSignalButtons[index].image,
                             [&canvas, command] { return canvas.AssignSignal(command) ? 0 : -1; }});
    }
    m_commands.Register({SocketPins::kClearCommand, L"IDS_MODULE_SIGNAL_CLEAR", "toolbaricon_clear.png",
                         [&canvas] { return canvas.ClearSignal() ? 0 : -1; }});
    m_commands.SetGuard(std::move(shown));
}

void SocketPageCommands::AddButtons(ModuleDesignToolbar& toolbar, const void* group, const QString& folder) const
{
    for (const CommandTable::Command& command : m_commands.Commands())
        toolbar.AddButton(group, command.id, folder + QString::fromLatin1(command.image),
                          LoadModuleDesignText(command.text));
}

void SocketPageCommands::UpdateButtons(ModuleDesignToolbar& toolbar, const ModuleInfo& info, bool hasDocument)
{
    const bool typeB = info.scanChip.type == 1 && info.scans > 1;
    // Address lines needed to tell the scans apart: 8 scans give 3, so indices 4, 5 and 6 are
    // enabled and 7 is not. More than 8 scans give 4, and a single scan gives none.
    const int addresses = info.scans <= 1 ? 0 : info.scans == 2 ? 1 : info.scans <= 4 ? 2 : info.scans <= 8 ? 3 : 4;
    for (int index = 0; index < SocketPins::kSignalCount; ++index) {
        bool enabled = hasDocument;
        // Indices 0 to 3 and 11 fall in neither range and depend on the document alone. With one
        // scan, typeB is false and addresses is 0, so 4 to 10 are all disabled.
        if (index >= 4 && index <= 7)
            enabled = enabled && !typeB && index - 4 < addresses;
        else if (index >= 8 && index <= 10)
            enabled = enabled && typeB;
        toolbar.EnableButton(SocketPins::kFirstSignalCommand + index, enabled);
    }
    toolbar.EnableButton(SocketPins::kClearCommand, hasDocument);
}

}  // namespace tesmara
