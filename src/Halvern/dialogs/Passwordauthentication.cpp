#include "Halvern/dialogs/Passwordauthentication.h"

#include "Halvern/dialogs/DialogText.h"
#include "common/SupportHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using dialog_text::Text;

Passwordauthentication::Passwordauthentication(IPasswordCheck* check, QWidget* parent)
    : QDialog(parent),
      m_check(check),
      m_edit(new QLineEdit(this)),
      m_enter(new QPushButton(Text(L"IDS_MCBMAN_PWD_ENTER"), this)),
      m_showMessage([this](const QString& text, const QString& caption) {
          QMessageBox::information(this, caption, text);
      })
{
    setStyleSheet(QStringLiteral("Passwordauthentication { background: rgb(160,160,160); } "
                                 "QLineEdit { background: white; }"));
    setWindowTitle(Text(L"IDS_MCBMAN_PWD_TITLE"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(Text(L"IDS_MCBMAN_PWD_NAME"), this);
    label->setProperty(kControlIdProperty, 5184);
    m_edit->setProperty(kControlIdProperty, 5182);
    m_edit->setEchoMode(QLineEdit::Password);
    auto* exit = new QPushButton(Text(L"IDS_MCBMAN_PWD_CANCEL"), this);
    m_enter->setProperty(kControlIdProperty, 1);
    exit->setProperty(kControlIdProperty, 2);
    m_enter->setDefault(true);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_edit, 0, 1, 1, 2);
    layout->addWidget(m_enter, 1, 1);
    layout->addWidget(exit, 1, 2);
    connect(m_enter, &QPushButton::clicked, this, &Passwordauthentication::OnOK);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_edit->selectAll();
    m_edit->setFocus();
}

void Passwordauthentication::OnOK()
{
    if (m_check && m_check->Check(m_edit->text().toStdWString())) {
        accept();
        return;
    }
    m_showMessage(Text(L"IDS_MCBMAN_PWD_INVALID"), Text(L"IDS_MCBMAN_PWD_PROMPT"));
}
