/*
 * Edits the grey state of an open full-screen window. The constructor fills the ticks and the
 * level from the window's current state, then connects them to Apply, which builds a new mode and
 * colour and hands them back through SetGrey. The last valid level is kept, so a tick can still be
 * applied while the level text is incomplete.
 */
#include "tools/Tolvik/CManuColorDlg.h"

#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CLanguageClass.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace tolvik;

namespace {

// Calls the setter only when a text is found, so without a language object or item the built-in
// text stays.
void ApplyText(CLanguageClass* language, const char* key, const std::function<void(const QString&)>& set)
{
    if (!language)
        return;
    if (const std::optional<QString> text = language->GetText(QString::fromLatin1(key)))
        set(*text);
}

}  // namespace

CManuColorDlg::CManuColorDlg(CFullScreenWnd& window, CLanguageClass* language)
    : QDialog(&window), m_window(window)
{
    setWindowTitle(QString::fromUtf8("手动设置颜色"));
    m_red = new QCheckBox(QStringLiteral("Red"), this);
    m_green = new QCheckBox(QStringLiteral("Green"), this);
    m_blue = new QCheckBox(QStringLiteral("Blue"), this);
    m_level = new QLineEdit(this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_red, 0, 0);
    layout->addWidget(m_green, 0, 1);
    layout->addWidget(m_blue, 0, 2);
    layout->addWidget(m_level, 1, 0, 1, 2);
    layout->addWidget(cancel, 1, 2);

    ApplyText(language, "IDS_MANUSET_NAME", [this](const QString& t) { setWindowTitle(t); });
    ApplyText(language, "IDS_MANUSET_RED", [this](const QString& t) { m_red->setText(t); });
    ApplyText(language, "IDS_MANUSET_GREEN", [this](const QString& t) { m_green->setText(t); });
    ApplyText(language, "IDS_MANUSET_BLUE", [this](const QString& t) { m_blue->setText(t); });
    ApplyText(language, "IDS_MANUSET_BTN_CANCEL", [cancel](const QString& t) { cancel->setText(t); });

    const GreyState grey = window.Grey();
    const ChannelTicks ticks = ManualTicks(grey.mode);
    m_red->setChecked(ticks.red);
    m_green->setChecked(ticks.green);
    m_blue->setChecked(ticks.blue);
    m_lastLevel = ManualLevel(grey);
    // Set before textChanged is connected, so filling in the level does not trigger Apply.
    m_level->setText(QString::number(m_lastLevel));

    m_message = [this](const QString& text) { QMessageBox::information(this, QString(), text); };
    for (QCheckBox* box : {m_red, m_green, m_blue})
        connect(box, &QCheckBox::clicked, this, &CManuColorDlg::Apply);
    connect(m_level, &QLineEdit::textChanged, this, &CManuColorDlg::Apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses this button. It only closes the dialog, since changes have already been
    // applied.
    cancel->setDefault(true);
}

void CManuColorDlg::Apply()
{
    bool number = false;
    const int level = m_level->text().trimmed().toInt(&number);
    const QString typing = m_level->text().trimmed();
    if (!number && (typing.isEmpty() || typing == u'-' || typing == u'+')) {
        // Typing in progress: applied with the previous level, without a message.
    } else if (!number) {
        // Continues after the message: with a last level of 120, "12x" applies the ticks at 120.
        m_message(QString::fromUtf8("请输入一个整数。"));
    } else if (level < 0 || level > 255) {
        m_message(QString::fromUtf8("请输入一个在 0 和 255 之间的整数。"));
        // An out-of-range number such as 300 leaves the window as it was, ticks included, and
        // keeps m_lastLevel.
        return;
    } else {
        m_lastLevel = level;
    }
    const int mode = ManualMode(m_red->isChecked(), m_green->isChecked(), m_blue->isChecked());
    m_window.SetGrey({mode, ColourOfLevel(mode, m_lastLevel)});
}
