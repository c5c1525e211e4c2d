#pragma once
// What the document panel asks of the user and tells them: the shared questions,
// messages and file choices, and the physical-screen designer's own dialogs (the
// new-physical-screen dialog, the automatic creation) and its prompted work. The
// panel goes through this seam only, so that it can be driven without a user.

#include "Renquist/model/PhysicsScreenDocument.h"
#include "Renquist/ui/AutoCreateDialog.h"
#include "Renquist/ui/PromptedWork.h"
#include "common/widgets/UserPrompts.h"

#include <string>

class QWidget;

namespace renquist {

class PanelPrompts : public UserPrompts {
public:
    // Runs work on a worker thread under the prompt window (PromptedWork).
    virtual void RunPrompted(const PromptedWork::Work& work) = 0;
    virtual bool NewScreen(PhysicalScreenHeader& header) = 0;
    virtual bool AutoCreate(AutoCreateRequest& request) = 0;
};

// The dialogs of Qt, owned by the panel's window.
class QtPanelPrompts final : public DialogPromptsOf<PanelPrompts> {
public:
    QtPanelPrompts(QWidget* owner, std::wstring modelListPath) : m_owner(owner), m_modelList(std::move(modelListPath)) {}

    void RunPrompted(const PromptedWork::Work& work) override;
    bool NewScreen(PhysicalScreenHeader& header) override;
    bool AutoCreate(AutoCreateRequest& request) override;

private:
    QWidget* m_owner;
    std::wstring m_modelList;
};

}  // namespace renquist
