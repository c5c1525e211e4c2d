#include "common/widgets/CPromptMessageDlg.h"

#include "common/SupportHelpers.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QThread>

namespace {

const QColor kBackground(80, 66, 82);
const QColor kFrame(128, 128, 128);
const QColor kText(255, 215, 0);

}  // namespace

CPromptMessageDlg::CPromptMessageDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_picture(kWidth, kHeight, QImage::Format_RGB32)
{
    setFixedSize(kWidth, kHeight);
    Redraw();
}

void CPromptMessageDlg::SetMessage(const char* ansiText)
{
    if (!ansiText)
        return;
    SetMessageText(QString::fromStdWString(AnsiToWide(ansiText)));
}

void CPromptMessageDlg::SetMessageText(const QString& text)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text] { SetMessageText(text); }, Qt::QueuedConnection);
        return;
    }
    m_text = text;
    Redraw();
    update();
}

void CPromptMessageDlg::Redraw()
{
    m_picture.fill(kBackground);
    QPainter painter(&m_picture);
    QPen pen(kFrame);
    pen.setWidth(4);
    painter.setPen(pen);
    painter.drawRect(4, 4, 292, 92);
    // One line, cut at the picture's edge.
    painter.setClipRect(4, 4, 292, 92);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(kText);
    painter.drawText(QPoint(10, 45), m_text);
}

void CPromptMessageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    if (m_start && !m_started) {
        m_started = true;
        m_start();
    }
}

void CPromptMessageDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void CPromptMessageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
