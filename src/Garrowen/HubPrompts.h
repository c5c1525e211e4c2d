#pragma once
// The questions, messages and file choices of the hub panel, behind one small
// interface so that tests answer them without modal windows.

#include "Garrowen/SocketLibrary.h"
#include "common/widgets/DesignDocumentPanel.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;
class IPluginHost;

namespace garrowen {

class HubPrompts {
public:
    virtual ~HubPrompts() = default;
    // Caption "提示", question icon, Yes and No: true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // The same with Cancel beside them (the closing question).
    virtual DesignDocumentPanel::Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    virtual std::optional<std::wstring> OpenPath(QWidget* parent, const std::wstring& initialName) = 0;
    virtual std::optional<std::wstring> SavePath(QWidget* parent, const std::wstring& initialName) = 0;
    // Runs the new hub dialog; the chosen sockets in their order, or nothing after
    // Cancel.
    virtual std::optional<std::vector<SocketChoice>> ChooseSockets(QWidget* parent, IPluginHost* host) = 0;
};

// The real windows: message boxes, file dialogs and CNewHUBDlg.
class DialogHubPrompts final : public HubPrompts {
public:
    bool AskYesNo(QWidget* parent, const QString& text) override;
    DesignDocumentPanel::Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    std::optional<std::wstring> OpenPath(QWidget* parent, const std::wstring& initialName) override;
    std::optional<std::wstring> SavePath(QWidget* parent, const std::wstring& initialName) override;
    std::optional<std::vector<SocketChoice>> ChooseSockets(QWidget* parent, IPluginHost* host) override;
};

}  // namespace garrowen
