/*
 * Serves as splash picture and start-up clock in one. Start stores the callback, prepares the
 * window and picture if asked, and starts the timer either way; it does not itself make the window
 * visible. OnTimerTick counts down and, at the end, stops the timer, hides the window, drops the
 * picture and calls back.
 */
#include "Ostrelle/startup/StartupSplashDlg.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

namespace ostrelle {

CStartupSplashDlg::CStartupSplashDlg(SplashTexts texts, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_texts(std::move(texts))
{
    // Qt need not erase the background first, as the picture is painted over the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CStartupSplashDlg::OnTimerTick);
}

void CStartupSplashDlg::Start(bool show, std::function<void()> handOver)
{
    m_handOver = std::move(handOver);
    if (show) {
        resize(kWidth, kHeight);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 15, 15);
        // The mask cuts the window itself to the rounded shape, so the corners are not part of it.
        // BuildPicture takes its size from the widget, hence the resize before it.
        setMask(QRegion(rounded.toFillPolygon().toPolygon()));
        if (m_image.isNull())
            BuildPicture();
    }
    m_timer.start();
}

void CStartupSplashDlg::BuildPicture()
{
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(QColor(167, 197, 246));
    QPainter painter(&m_image);
    const QString logo = QString::fromStdWString(GetModuleFolder(kModuleName)) + QStringLiteral("logo.png");
    const QImage picture(logo);
    // A readable logo.png is stretched over the whole picture and replaces the gradient and both
    // texts.
    if (!picture.isNull()) {
        painter.drawImage(QRect(QPoint(0, 0), m_image.size()), picture);
        return;
    }
    QLinearGradient gradient(QPointF(0, 0), QPointF(m_image.width(), m_image.height()));
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    // The end colour is 60% opaque, so the light blue fill shows through towards the bottom right.
    gradient.setColorAt(1, QColor(0x44, 0x44, 0x44, 0x99));
    painter.fillRect(m_image.rect(), gradient);
    painter.setPen(QColor(153, 153, 153));
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(30);
    painter.setFont(font);
    // drawText places the baseline; adding the ascent makes 100 the top of the line. The owner
    // line's top is likewise 281 - 110 = 171.
    painter.drawText(QPointF(40, 100 + QFontMetricsF(font).ascent()), QString::fromStdWString(m_texts.version));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QPointF(40, m_image.height() - 110 + QFontMetricsF(font).ascent()),
                     QString::fromStdWString(m_texts.owner));
}

void CStartupSplashDlg::OnTimerTick()
{
    // From 2, the first tick leaves 1 and returns, and the second reaches 0 and goes on. Any later
    // call stops at the first test, so the hand-over runs once.
    if (m_ticks <= 0 || --m_ticks > 0)
        return;
    m_timer.stop();
    hide();
    m_image = QImage();
    if (m_handOver)
        m_handOver();
}

void CStartupSplashDlg::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QRect(QPoint(0, 0), size()), m_image);
}

}  // namespace ostrelle
