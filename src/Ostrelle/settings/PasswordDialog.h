#pragma once
// The password dialog in front of the protected settings. The entry is checked
// against the password file's salted hash; the dialog stays open after a refused
// entry and closes with Accepted only for the right one.

#include "Ostrelle/window/FramePrompts.h"
#include "common/gate/PasswordGate.h"

#include <QDialog>

class QLineEdit;

namespace ostrelle {

class Passwordauthentication final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPasswordEdit = 1019;
    static constexpr int kPasswordLabel = 1024;

    // `prompts` shows the two refusals; the texts come from `text` (language keys).
    Passwordauthentication(IFramePrompts& prompts, QWidget* parent = nullptr);

    // The password file as loaded; an empty hash leaves no valid password.
    void SetStoredPassword(passwordgate::StoredPassword stored);
    bool PasswordValid() const { return !m_stored.hash.isEmpty(); }

    void accept() override;

private:
    IFramePrompts& m_prompts;
    QLineEdit* m_edit;
    passwordgate::StoredPassword m_stored;
};

}  // namespace ostrelle
