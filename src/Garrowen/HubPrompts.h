#pragma once
// What the hub panel asks of the user: the questions, messages and file choices of
// every designer, and the new hub dialog's sockets.

#include "Garrowen/SocketLibrary.h"
#include "common/widgets/UserPrompts.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;
class IPluginHost;

namespace garrowen {

class HubPrompts : public UserPrompts {
public:
    // Runs the new hub dialog; the chosen sockets in their order, or nothing after
    // Cancel.
    virtual std::optional<std::vector<SocketChoice>> ChooseSockets(QWidget* parent, IPluginHost* host) = 0;
    // A hub file to open or to save, proposing `initialName`; empty when cancelled.
    QString ChooseHubFile(QWidget* parent, const std::wstring& initialName, bool save);
};

// The real windows: message boxes, file dialogs and CNewHUBDlg.
class DialogHubPrompts final : public DialogPromptsOf<HubPrompts> {
public:
    std::optional<std::vector<SocketChoice>> ChooseSockets(QWidget* parent, IPluginHost* host) override;
};

}  // namespace garrowen
