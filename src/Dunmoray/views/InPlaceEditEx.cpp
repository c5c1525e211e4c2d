/*
 * Edits one text in a box over its parent and reports the result by a signal. The key handler, the
 * loss of focus and the owner all end in EndEdit, which emits the text, hides the box and
 * schedules its deletion. A guard shared by all editors and a flag in each one keep the focus
 * changes caused by closing from starting a second end.
 */
#include "Dunmoray/views/InPlaceEditEx.h"

#include "common/SupportHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

namespace dunmoray {

namespace {

// One end notification at a time in the module: closing an editor moves the focus,
// which must not end another edit from inside this one's end.
bool& EndingGuard()
{
    static bool ending = false;
    return ending;
}

}  // namespace

CInPlaceEditEx::CInPlaceEditEx(QWidget* parent, const QRect& rect, const QString& text, int mode, int value)
    : QLineEdit(parent), m_initialText(text), m_modeFlag(mode != 1), m_rect(rect), m_value(value)
{
    setProperty(kControlIdProperty, kControlId);
    setFrame(true);
    if (QWidget* main = QApplication::activeWindow())
        setFont(main->font());
    setGeometry(rect);
    setText(text);
    selectAll();
    show();
    setFocus();
}

CInPlaceEditEx::~CInPlaceEditEx() = default;

bool CInPlaceEditEx::event(QEvent* event)
{
    // The editor wants every key, Tab too, which otherwise moves the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEditEx::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_lastKey = 9;
        EndEdit();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_lastKey = 13;
        EndEdit();
        return;
    case Qt::Key_Escape:
        // The text is restored before EndEdit, so the owner still gets EditEnded, but with the
        // initial text.
        setText(m_initialText);
        m_lastKey = 27;
        EndEdit();
        return;
    default:
        break;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
        if (textWidth + 12 > m_rect.width()) {
            const int currentRight = geometry().right() + 1;  // in the parent's coordinates
            // The text is measured before the new character goes in. With left 10, width 100 and a
            // text of 95, the right edge becomes min(117, 122) - 1 = 116, a width of 107.
            m_rect.setRight(std::min(m_rect.left() + textWidth + 12, currentRight + 12) - 1);
            emit ResizeRequested(text(), m_rect);
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CInPlaceEditEx::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    EndEdit();
}

void CInPlaceEditEx::EndEdit()
{
    if (m_ended || EndingGuard())
        return;
    // Set before the signal, because a slot or the hide below can take the focus away and lead
    // back here.
    m_ended = true;
    EndingGuard() = true;
    const QString finalText = text();
    emit EditEnded(finalText, m_value);
    EndingGuard() = false;
    hide();
    // The key and focus handlers are still running in this object, so it cannot be deleted at
    // once.
    deleteLater();
    if (parentWidget())
        parentWidget()->setFocus();
}

}  // namespace dunmoray
