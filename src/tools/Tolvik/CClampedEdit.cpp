/*
 * Keeps a number in m_value and its text in a line edit, fed by typing and by two arrow buttons.
 * Value() gives the last accepted number, even while the edit holds unfinished text.
 */
#include "tools/Tolvik/CClampedEdit.h"

#include "tools/Tolvik/PatternMaths.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CClampedEdit::CClampedEdit(int maximum, int start, std::function<void(const QString&)> message, QWidget* parent)
    : QWidget(parent), m_maximum(maximum), m_value(start), m_message(std::move(message))
{
    m_edit = new QLineEdit(QString::number(start), this);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(up);
    layout->addWidget(down);
    // textEdited is not sent for setText, so writing a corrected value back does not call OnEdited
    // again.
    connect(m_edit, &QLineEdit::textEdited, this, &CClampedEdit::OnEdited);
    connect(up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void CClampedEdit::StepBy(int steps)
{
    // Steps start from the stored value, not the text: with a maximum of 10, a step up from 10
    // stays at 10.
    m_value = std::clamp(m_value + steps, 1, m_maximum);
    m_edit->setText(QString::number(m_value));
}

void CClampedEdit::OnEdited(const QString& text)
{
    bool number = false;
    const int typed = text.trimmed().toInt(&number);
    if (!number) {
        // An empty edit or a lone sign is typing in progress: the value stays, quietly.
        const QString typing = text.trimmed();
        if (typing.isEmpty() || typing == u'-' || typing == u'+')
            return;
        // A number too large for int also ends up here, since toInt fails on it.
        if (m_message)
            m_message(QString::fromUtf8("请输入一个整数。"));
        return;
    }
    m_value = tolvik::ClampEditValue(typed, m_maximum);
    if (m_value != typed)
        m_edit->setText(QString::number(m_value));
}
