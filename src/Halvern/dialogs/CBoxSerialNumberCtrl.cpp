/*
 * Takes a fixed-length number from the user and passes it to the owner's write function, whose
 * result decides whether the dialog closes or names a reason. Reasons live in m_prompt: ShowPrompt
 * and ClearPrompt change it and request a repaint, and PaintCaptionExtras draws it beside the
 * title.
 */
#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"

#include "Halvern/dialogs/DialogText.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

using dialog_text::Text;

CBoxSerialNumberCtrl::CBoxSerialNumberCtrl(QWidget* parent) : CaptionFrameDialog(BoxNumberLook(), parent)
{
    setFixedSize(300, 52);
    m_number = new QLineEdit(this);
    m_number->setMaxLength(kDigits);
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_number));
    m_number->setGeometry(8, 24, 200, 22);
    m_update = new QPushButton(QStringLiteral("更新"), this);
    m_update->setGeometry(214, 23, 78, 24);
    m_update->setEnabled(false);
    connect(m_number, &QLineEdit::textChanged, this, [this](const QString& text) {
        ClearPrompt();
        m_update->setEnabled(text.size() == kDigits);
    });
    connect(m_update, &QPushButton::clicked, this, &CBoxSerialNumberCtrl::Update);
}

int CBoxSerialNumberCtrl::EditBoxNumber(const std::wstring& presentNumber, const std::wstring& prefix)
{
    m_present = presentNumber;
    SetCaptionTitle(QString::fromStdWString(prefix) + Text(L"IDS_MCBMAN_BOXSN_TITLE"));
    ClearPrompt();
    // Opening does not change the text, so textChanged does not fire; the button's state is worked
    // out from what the box already holds.
    m_update->setEnabled(m_number->text().size() == kDigits);
    return exec();
}

void CBoxSerialNumberCtrl::Update()
{
    const QString text = m_number->text();
    // Digits only, whatever reached the box: the number is packed digit by digit.
    const bool digits = text.size() == kDigits && std::all_of(text.begin(), text.end(), [](QChar c) {
                            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                        });
    if (!digits) {
        m_number->selectAll();
        m_number->setFocus();
        ShowPrompt(L"IDS_MCBMAN_BOXSN_PROMPT0");
        return;
    }
    if (!m_write)
        return;
    // Called directly, so the dialog waits here until the write returns.
    const uint16_t result = m_write(text.toStdWString());
    if (result == 0) {
        accept();
        return;
    }
    if (result == 255) {
        // The whole number is selected so that typing replaces it. Other failures leave the
        // selection alone, ready for another try with the same number.
        m_number->selectAll();
        m_number->setFocus();
        ShowPrompt(L"IDS_MCBMAN_BOXSN_PROMPT2");
        return;
    }
    ShowPrompt(L"IDS_MCBMAN_BOXSN_PROMPT1");
}

void CBoxSerialNumberCtrl::ShowPrompt(const wchar_t* key)
{
    m_prompt = Text(key);
    update();
}

void CBoxSerialNumberCtrl::ClearPrompt()
{
    // Typing calls this at each change; with no prompt shown there is nothing to repaint.
    if (m_prompt.isEmpty())
        return;
    m_prompt.clear();
    update();
}

void CBoxSerialNumberCtrl::mousePressEvent(QMouseEvent* event)
{
    ClearPrompt();
    CaptionFrameDialog::mousePressEvent(event);
}

void CBoxSerialNumberCtrl::PaintCaptionExtras(QPainter& painter)
{
    if (m_prompt.isEmpty())
        return;
    QFont font = this->font();
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    // The prompt starts 6 pixels after the title but not left of 60, and ends 2 pixels before the
    // close box. A title 80 wide gives x = 4 + 80 + 6 = 90; one 30 wide gives 40, so 60 is used.
    const int x = 4 + painter.fontMetrics().horizontalAdvance(CaptionTitle()) + 6;
    const QRect area(std::max(60, x), 3, CloseBox().left() - std::max(60, x) - 2, 16);
    painter.fillRect(area, CaptionColour());
    painter.setPen(QColor(68, 68, 68));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, m_prompt);
}
