#include "common/widgets/CPromptMessageDlg.h"

#include "common/QuibUseThread.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QThread>

#include <thread>

namespace {

const QColor kFrame(128, 128, 128);

}  // namespace

CPromptMessageDlg::Look CPromptMessageDlg::ControllerLook()
{
    Look look;
    look.height = 150;
    look.frame = QRect(4, 4, 292, 142);
    look.origin = QPoint(10, 70);
    look.originIsTop = true;
    look.clip = false;
    look.lines = true;
    look.font = QStringLiteral("MS Shell Dlg");
    look.place = Look::Place::Screen;
    look.blankOnOpen = true;
    look.keysClose = true;
    return look;
}

CPromptMessageDlg::Look CPromptMessageDlg::PlayerLook()
{
    Look look;
    look.height = 150;
    look.background = QColor(80, 65, 82);
    look.frame = QRect(4, 4, 288, 138);
    look.origin = QPoint(10, 82);
    look.font = QStringLiteral("MS Shell Dlg");
    look.place = Look::Place::AvailableScreen;
    look.keysClose = true;
    return look;
}

CPromptMessageDlg::CPromptMessageDlg(QWidget* parent, Look look)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_look(std::move(look)),
      m_picture(kWidth, m_look.height, QImage::Format_RGB32),
      m_pause([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); })
{
    setFixedSize(kWidth, m_look.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Draw(!m_look.blankOnOpen);
}

CPromptMessageDlg::~CPromptMessageDlg() = default;

void CPromptMessageDlg::AttachWorker(IBaseThread* worker)
{
    if (worker)
        m_start = [worker] { worker->Start(); };
    else
        m_start = nullptr;
}

void CPromptMessageDlg::SetMessage(std::wstring text, bool redraw)
{
    {
        const std::lock_guard<std::mutex> lock(m_textLock);
        m_text = QString::fromStdWString(text);
    }
    if (redraw)
        QMetaObject::invokeMethod(this, [this] { Draw(true); }, Qt::QueuedConnection);
}

void CPromptMessageDlg::SetMessageText(const QString& text)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text] { SetMessageText(text); }, Qt::QueuedConnection);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_textLock);
        m_text = text;
    }
    Draw(true);
}

void CPromptMessageDlg::SetMessage(const char* ansiText)
{
    if (!ansiText)
        return;
    SetMessageText(QString::fromStdWString(AnsiToWide(ansiText)));
}

std::wstring CPromptMessageDlg::Message() const
{
    const std::lock_guard<std::mutex> lock(m_textLock);
    return m_text.toStdWString();
}

void CPromptMessageDlg::Close()
{
    // A close meant for one run never ends a later one.
    const int run = m_runs.load();
    QMetaObject::invokeMethod(
        this,
        [this, run] {
            if (m_open.load() && m_runs.load() == run)
                reject();
        },
        Qt::QueuedConnection);
}

void CPromptMessageDlg::Pause(std::chrono::milliseconds duration) const
{
    if (m_pause)
        m_pause(duration);
}

void CPromptMessageDlg::Draw(bool withText)
{
    m_picture.fill(m_look.background);
    QPainter painter(&m_picture);
    painter.setPen(QPen(kFrame, 4));
    painter.drawRect(m_look.frame);
    if (withText) {
        if (m_look.clip)
            painter.setClipRect(m_look.frame);
        QFont font = m_look.font.isEmpty() ? painter.font() : QFont(m_look.font);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(ColorRefToQColor(m_colour.load()));
        const QString text = QString::fromStdWString(Message());
        const QStringList lines = m_look.lines ? text.split(QLatin1Char('\n')) : QStringList{text};
        const int top = m_look.origin.y() + (m_look.originIsTop ? painter.fontMetrics().ascent() : 0);
        const int step = painter.fontMetrics().lineSpacing();
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QPoint(m_look.origin.x(), top + i * step), lines[i]);
    }
    painter.end();
    update();
}

void CPromptMessageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_open.load())
        return;
    if (m_look.place != Look::Place::OverParent) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area =
                m_look.place == Look::Place::Screen ? screen->geometry() : screen->availableGeometry();
            move(area.center() - QPoint(kWidth / 2, m_look.height / 2));
        }
    } else if (parentWidget()) {
        move(parentWidget()->geometry().center() - rect().center());
    }
    if (m_look.blankOnOpen)
        Draw(false);
    ++m_runs;
    m_open.store(true);
    if (m_start)
        m_start();
}

void CPromptMessageDlg::done(int result)
{
    m_open.store(false);
    QDialog::done(result);
}

void CPromptMessageDlg::keyPressEvent(QKeyEvent* event)
{
    if (!m_look.keysClose) {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: event->accept(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(event);
}

void CPromptMessageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
