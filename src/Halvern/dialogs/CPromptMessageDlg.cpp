#include "Halvern/dialogs/CPromptMessageDlg.h"

#include "common/QuibUseThread.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <thread>

namespace {

}  // namespace

CPromptMessageDlg::CPromptMessageDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_pause([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); })
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPromptMessageDlg::~CPromptMessageDlg() = default;

void CPromptMessageDlg::SetMessage(std::wstring text, bool repaint)
{
    {
        const std::lock_guard<std::mutex> lock(m_textLock);
        m_text = std::move(text);
    }
    if (repaint)
        QMetaObject::invokeMethod(this, [this] { DrawMessage(); }, Qt::QueuedConnection);
}

void CPromptMessageDlg::ShowAnsiMessage(const char* text)
{
    if (!text)
        return;
    SetMessage(AnsiToWide(text), false);
    DrawMessage();
}

std::wstring CPromptMessageDlg::Message() const
{
    const std::lock_guard<std::mutex> lock(m_textLock);
    return m_text;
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

void CPromptMessageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_open.load())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    BuildPicture();
    ++m_runs;
    m_open.store(true);
    if (m_worker)
        m_worker->Start();
}

void CPromptMessageDlg::done(int result)
{
    m_open.store(false);
    QDialog::done(result);
}

void CPromptMessageDlg::BuildPicture()
{
    m_picture = QImage(kWidth, kHeight, QImage::Format_RGB32);
    m_picture.fill(ColorRefToQColor(kBackground));
    QPainter painter(&m_picture);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 4));
    painter.drawRect(4, 4, 292, 142);
}

void CPromptMessageDlg::DrawMessage()
{
    if (m_picture.isNull())
        return;
    QPainter painter(&m_picture);
    painter.fillRect(4, 4, 292, 142, ColorRefToQColor(kBackground));
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(ColorRefToQColor(m_colour.load()));
    // From the origin, unwrapped and unclipped: a long text runs off the panel's
    // edge, a line break continues below.
    const QStringList lines = QString::fromStdWString(Message()).split(QLatin1Char('\n'));
    const int ascent = painter.fontMetrics().ascent();
    const int step = painter.fontMetrics().lineSpacing();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(10, 70 + ascent + i * step), lines[i]);
    painter.end();
    update();
}

void CPromptMessageDlg::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
