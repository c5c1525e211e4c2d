#pragma once
// What the document panel asks of the user and tells them: messages, yes/no
// questions, file names and the new-physical-screen dialog. The panel goes through
// this seam only, so that it can be driven without a user.

#include "Renquist/model/PhysicsScreenDocument.h"
#include "Renquist/ui/AutoCreateDialog.h"
#include "Renquist/ui/PromptedWork.h"
#include "common/widgets/DesignDocumentPanel.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace renquist {

class PanelPrompts {
public:
    virtual ~PanelPrompts() = default;
    virtual void Show(const QString& text) = 0;      // a message box
    virtual void Progress(const QString& text) = 0;  // a prompt that closes by itself
    // Runs work on a worker thread under the prompt window (PromptedWork).
    virtual void RunPrompted(const PromptedWork::Work& work) = 0;
    virtual bool Ask(const QString& text) = 0;       // Yes / No
    virtual DesignDocumentPanel::Answer AskYesNoCancel(const QString& text) = 0;  // the closing question
    virtual std::optional<std::wstring> SavePath(const std::wstring& suggested) = 0;
    virtual std::optional<std::wstring> OpenPath() = 0;
    // Runs a dialog of the panel (manual creation) modally; its result.
    virtual int RunDialog(QDialog& dialog) = 0;
    virtual bool NewScreen(PhysicalScreenHeader& header) = 0;
    virtual bool AutoCreate(AutoCreateRequest& request) = 0;
};

// The dialogs of Qt, owned by the panel's window.
class QtPanelPrompts final : public PanelPrompts {
public:
    QtPanelPrompts(QWidget* owner, std::wstring modelListPath) : m_owner(owner), m_modelList(std::move(modelListPath)) {}

    void Show(const QString& text) override;
    void Progress(const QString& text) override;
    void RunPrompted(const PromptedWork::Work& work) override;
    bool Ask(const QString& text) override;
    DesignDocumentPanel::Answer AskYesNoCancel(const QString& text) override;
    std::optional<std::wstring> SavePath(const std::wstring& suggested) override;
    std::optional<std::wstring> OpenPath() override;
    int RunDialog(QDialog& dialog) override;
    bool NewScreen(PhysicalScreenHeader& header) override;
    bool AutoCreate(AutoCreateRequest& request) override;

private:
    QWidget* m_owner;
    std::wstring m_modelList;
};

}  // namespace renquist
