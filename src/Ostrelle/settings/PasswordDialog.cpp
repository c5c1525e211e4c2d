/*
 * Asks for a password and closes as accepted only when the entry passes the check against the
 * stored one. The owner hands over the stored password with SetStoredPassword before showing the
 * dialog; the check itself is left to passwordgate::CheckEntry, and each kind of refusal gets its
 * own message.
 */
#include "Ostrelle/settings/PasswordDialog.h"

#include "common/SupportHelpers.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrelle {

namespace {

QString Text(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(L"Ostrelle", key)); }

// The two refusals are fixed texts of the dialog, not language texts.
const QString kPrompt = QStringLiteral("提示");
// Shown when there is no stored password to compare with, while the next text answers a wrong
// entry.
const QString kPasswordInvalid = QStringLiteral("密码无效");
const QString kPasswordWrong = QStringLiteral("密码错误");

}  // namespace

Passwordauthentication::Passwordauthentication(IFramePrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_edit(new QLineEdit(this))
{
    // Grey dialog, white edit field.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(160, 160, 160));
    setPalette(grey);
    setAutoFillBackground(true);
    // Starts from the field's own palette and changes only the Base role, so its other colours
    // stay as they are.
    QPalette white = m_edit->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_edit->setPalette(white);

    setWindowTitle(Text(L"IDS_OSTREL_DLG_PASSWARD_TITLE"));
    auto* label = new QLabel(Text(L"IDS_OSTREL_DLG_PASSWARD"), this);
    label->setProperty(kControlIdProperty, kPasswordLabel);
    m_edit->setProperty(kControlIdProperty, kPasswordEdit);
    m_edit->setEchoMode(QLineEdit::Password);
    auto* enter = new QPushButton(Text(L"IDS_OSTREL_DLG_PASSWARD_IN"), this);
    enter->setProperty(kControlIdProperty, 1);
    // As the default button it also reacts to the Enter key in the password field.
    enter->setDefault(true);
    auto* exit = new QPushButton(Text(L"IDS_OSTREL_DLG_PASSWARD_QUIT"), this);
    exit->setProperty(kControlIdProperty, 2);
    // The button runs the overridden accept, so a click closes the dialog only through the
    // password check.
    connect(enter, &QPushButton::clicked, this, &Passwordauthentication::accept);
    connect(exit, &QPushButton::clicked, this, &Passwordauthentication::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(enter);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    m_edit->selectAll();
    m_edit->setFocus();
}

// Takes over the value for later checks; until it is called, m_stored is default-constructed.
void Passwordauthentication::SetStoredPassword(passwordgate::StoredPassword stored)
{
    m_stored = std::move(stored);
}

// Replaces QDialog's unconditional closing. The base method is called for an accepted entry alone;
// after either message the method just returns, which leaves the dialog open for another try.
// Quitting goes through reject and needs no password.
void Passwordauthentication::accept()
{
    switch (passwordgate::CheckEntry(m_stored, m_edit->text())) {
    case passwordgate::CheckResult::Accepted: QDialog::accept(); return;
    case passwordgate::CheckResult::NoPassword:
        m_prompts.Ask(this, kPasswordInvalid, kPrompt, PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    case passwordgate::CheckResult::Wrong:
        m_prompts.Ask(this, kPasswordWrong, kPrompt, PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
}

}  // namespace ostrelle
