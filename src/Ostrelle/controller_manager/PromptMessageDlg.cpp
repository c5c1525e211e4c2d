#include "Ostrelle/controller_manager/PromptMessageDlg.h"

#include "common/gui/ColorRef.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QScreen>

namespace ostrelle {

namespace {

const QColor kBackground(80, 65, 82);
const QRect kTextArea(4, 4, 288, 138);

}  // namespace

CPromptMessageDlg::CPromptMessageDlg(QWidget* parent, Hold hold)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_hold(hold ? std::move(hold) : [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }),
      m_picture(300, 150, QImage::Format_RGB32)
{
    setFixedSize(300, 150);
    m_picture.fill(kBackground);
    QPainter painter(&m_picture);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 4));
    painter.drawRect(QRect(4, 4, 288, 138));
}

CPromptMessageDlg::~CPromptMessageDlg()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CPromptMessageDlg::SetMessage(const QString& text, bool redraw)
{
    m_message = text;
    if (redraw)
        QMetaObject::invokeMethod(this, [this] { Redraw(); }, Qt::QueuedConnection);
}

void CPromptMessageDlg::Redraw()
{
    QPainter painter(&m_picture);
    painter.fillRect(kTextArea, kBackground);
    painter.setClipRect(kTextArea);  // a long text ends at the window's edge
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(ColorRefToQColor(m_colour));
    painter.drawText(QPoint(10, 70 + 12), m_message);
    painter.end();
    update();
}

void CPromptMessageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

int CPromptMessageDlg::exec()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(150, 75));
    if (m_worker.joinable())
        m_worker.join();
    if (m_work)
        QMetaObject::invokeMethod(
            this, [this] { m_worker = std::thread([this] { m_work(*this); }); }, Qt::QueuedConnection);
    const int result = QDialog::exec();
    if (m_worker.joinable())
        m_worker.join();
    return result;
}

void CPromptMessageDlg::ShowPromptText(const std::wstring& text, int holdMs, uint32_t colour)
{
    const QString message = QString::fromStdWString(text);
    QMetaObject::invokeMethod(
        this,
        [this, message, colour] {
            m_colour = colour;
            m_message = message;
            Redraw();
        },
        Qt::QueuedConnection);
    if (holdMs > 0)
        m_hold(std::chrono::milliseconds(holdMs));
}

void CPromptMessageDlg::ClosePrompt()
{
    QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
}

}  // namespace ostrelle
