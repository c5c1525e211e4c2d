/*
 * Paints a one-line status bar from four pane pictures that are put together in one bar picture,
 * which paintEvent merely copies to the widget. New text goes through RenderPaneText and then
 * CopyPaneToBar, a new position through MovePane, and CopyToScreen asks for the repaint that shows
 * either. Status text comes in through SetStatusText behind a mutex; counts are polled from the
 * partner by a timer that runs while the bar is shown. The panes, pictures and counts have no
 * lock, so code that touches them belongs on the bar's thread.
 */
#include "Halvern/dialogs/CStatusBarMgr.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/ISenderCardControl.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QThread>
#include <QTimer>

namespace {

const QColor kGrey(200, 200, 200);

int ScreenWidth()
{
    // The width is kept at 1 or more because a QImage of width 0 is a null image that can be
    // neither filled nor painted on.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, screen->geometry().width()) : 1920;
}

}  // namespace

CStatusBarMgr::CStatusBarMgr(ISenderCardControl* partner, QWidget* parent, std::function<bool()> bound)
    : QWidget(parent), m_partner(partner), m_bound(std::move(bound)), m_timer(new QTimer(this))
{
    // Tells Qt that paintEvent covers the widget itself, so no background is erased before each
    // copy of the bar picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(std::max(width(), 600), kHeight);
    m_bar = QImage(ScreenWidth(), kHeight, QImage::Format_RGB32);
    m_bar.fill(kGrey);

    // Starting places only: with a width of 600 the count panes start at 400, 450 and 500.
    // resizeEvent, which Qt delivers at the latest before the first show, moves them flush to the
    // right edge.
    const int w = width();
    struct Setup {
        int index;
        int pw;
        int ph;
        int x;
        const wchar_t* picture;
        uint32_t colour;
        bool bold;
        int textY;
    };
    // The count panes first, the text pane last, as the bar is first drawn.
    const Setup setups[] = {
        {kConnected, 50, 22, w - 200, L"box_conn_info.png", 0x00FFFF, true, 2},
        {kDisconnected, 50, 22, w - 150, L"box_disconn_info.png", 0x999999, true, 2},
        {kFaulty, 50, 22, w - 100, L"box_diagnose_info.png", 0x0000FF, true, 2},
        {kText, 600, 27, 0, nullptr, 0x000000, false, 0},
    };
    for (const Setup& setup : setups) {
        StatusPane& pane = m_panes[static_cast<size_t>(setup.index)];
        // SetUpPane sizes the picture and draws the text from these values, so they have to be
        // filled in before it is called.
        pane.width = setup.pw;
        pane.height = setup.ph;
        pane.textColour = setup.colour;
        pane.bold = setup.bold;
        pane.textY = setup.textY;
        SetUpPane(pane, setup.x, setup.picture,
                  setup.index == kText ? dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_STATUS_DEFAULTERROR") : L"0");
    }
    m_timer->setInterval(kTimerMs);
    connect(m_timer, &QTimer::timeout, this, &CStatusBarMgr::RefreshCounts);
}

// Draws the background and the small picture once; later text changes repaint just the part to the
// right of pictureWidth. If the picture cannot be loaded, pictureWidth stays 0 and the text begins
// at the pane's left edge.
void CStatusBarMgr::SetUpPane(StatusPane& pane, int x, const wchar_t* pictureFile, const std::wstring& text)
{
    pane.x = x;
    pane.picture = QImage(pane.width, pane.height, QImage::Format_RGB32);
    pane.picture.fill(kGrey);
    if (pictureFile) {
        const QImage art(QString::fromStdWString(GetModuleFolder(L"Halvern") + pictureFile));
        if (!art.isNull()) {
            QPainter painter(&pane.picture);
            // Centred and then lowered by 2 pixels: a picture 16 high in a pane 22 high starts at
            // (22 - 16) / 2 + 2 = 5.
            painter.drawImage(0, (pane.height - art.height()) / 2 + 2, art);
            pane.pictureWidth = art.width();
            pane.pictureHeight = art.height();
        }
    }
    RenderPaneText(pane, text);
    CopyPaneToBar(pane);
}

// Changes only the pane's own picture and text; the caller follows with CopyPaneToBar or MovePane
// to bring it into the bar.
void CStatusBarMgr::RenderPaneText(StatusPane& pane, const std::wstring& text)
{
    // Text beyond 259 characters is dropped, both from the drawing and from the accessible
    // description.
    pane.text = text.substr(0, 259);
    QPainter painter(&pane.picture);
    // Clearing starts right of the small picture so that it survives. The rectangle may reach past
    // the pane's right edge, where the painter clips it.
    painter.fillRect(pane.pictureWidth, 0, pane.width, pane.height, kGrey);
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(11);
    font.setBold(pane.bold);
    painter.setFont(font);
    painter.setPen(ColorRefToQColor(pane.textColour));
    const QFontMetrics metrics(font);
    // This is the top of the line, while drawText wants the baseline, hence the ascent added
    // below. A font 13 high in a pane 22 high with textY 2 gives (22 - 13) / 2 + 2 = 6.
    const int y = (pane.height - metrics.height()) / 2 + pane.textY;
    painter.drawText(QPoint(pane.pictureWidth + pane.textX, y + metrics.ascent()), QString::fromStdWString(pane.text));
    DescribePanes();
}

void CStatusBarMgr::DescribePanes()
{
    QStringList texts;
    for (const int index : {kText, kConnected, kDisconnected, kFaulty})
        texts << QString::fromStdWString(m_panes[static_cast<size_t>(index)].text);
    setAccessibleDescription(texts.join(QStringLiteral(" | ")));
}

void CStatusBarMgr::CopyPaneToBar(const StatusPane& pane)
{
    QPainter painter(&m_bar);
    painter.drawImage(pane.x, 0, pane.picture);
}

void CStatusBarMgr::MovePane(StatusPane& pane, int x)
{
    {
        // The inner block ends this painter before CopyPaneToBar opens its own, since an image
        // takes one active painter at a time.
        QPainter painter(&m_bar);
        painter.fillRect(pane.x, 0, pane.width, pane.height, kGrey);
    }
    pane.x = x;
    CopyPaneToBar(pane);
}

void CStatusBarMgr::SetStatusText(const std::wstring& text)
{
    {
        const std::lock_guard<std::mutex> lock(m_textLock);
        m_statusText = text;
    }
    // Drawing belongs to the bar's thread; a hidden bar called on that thread draws
    // into its pictures at once, without touching the screen.
    if (!m_visible && QThread::currentThread() == thread()) {
        ShowStatusText();
        return;
    }
    QMetaObject::invokeMethod(this, [this] { ShowStatusText(); }, Qt::QueuedConnection);
}

// Draws the newest text, not that of a particular call: if two texts are set before the first
// queued call runs, both calls draw the second.
void CStatusBarMgr::ShowStatusText()
{
    std::wstring text;
    {
        // The lock covers just the copy, so a thread that sets a text does not wait for the
        // drawing.
        const std::lock_guard<std::mutex> lock(m_textLock);
        text = m_statusText;
    }
    StatusPane& pane = m_panes[kText];
    RenderPaneText(pane, text);
    CopyPaneToBar(pane);
    if (m_visible)
        CopyToScreen();
}

// Returns whether the bar was visible before the call. isVisible() also depends on the parent
// windows, while m_visible records what was last asked for here.
bool CStatusBarMgr::ShowBar(int command)
{
    const bool wasVisible = isVisible();
    if (command == kShow) {
        setVisible(true);
        m_visible = true;
        m_timer->start();
        CopyToScreen();
    } else {
        setVisible(false);
        m_visible = false;
        m_timer->stop();
    }
    return wasVisible;
}

// While the bar is hidden, the bound flag is set or the controller is missing or closed, the last
// counts stay in place.
void CStatusBarMgr::RefreshCounts()
{
    if (!m_visible || (m_bound && m_bound()) || !m_partner || !m_partner->IsOpen())
        return;
    BoxStateTotals totals;
    m_partner->CountBoxStates(totals);
    // Kept in the order of PaneIndex less one: counts[0] belongs to pane 1 (connected) and
    // counts[2] to pane 3 (faulty).
    const std::array<int, 3> counts = {totals.connected, totals.unconnected, totals.faulty};
    bool changed = false;
    for (size_t i = 0; i < counts.size(); ++i) {
        // m_counts starts at zero and the panes start with "0", so a first result of 7, 0, 0
        // redraws the connected pane alone.
        if (counts[i] == m_counts[i])
            continue;
        m_counts[i] = counts[i];
        StatusPane& pane = m_panes[i + 1];
        RenderPaneText(pane, std::to_wstring(counts[i]));
        CopyPaneToBar(pane);
        changed = true;
    }
    if (changed)
        QMetaObject::invokeMethod(this, [this] { CopyToScreen(); }, Qt::QueuedConnection);
}

void CStatusBarMgr::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cx = width();
    // The bar's picture is as wide as the bar: a window wider than the screen (as on
    // a headless platform, whose screen is small) keeps its counts.
    if (m_bar.width() != std::max(1, cx)) {
        m_bar = QImage(std::max(1, cx), kHeight, QImage::Format_RGB32);
        m_bar.fill(kGrey);
    }
    // The text pane takes what the counts leave; its picture follows its width.
    StatusPane& text = m_panes[kText];
    // At a width of 800 the text pane covers 0 to 649 and the count panes start at 650, 700 and
    // 750. At 150 or less one pixel is kept so that the picture stays valid.
    text.width = std::max(1, cx - 150);
    text.picture = QImage(text.width, text.height, QImage::Format_RGB32);
    text.picture.fill(kGrey);
    // Passes a copy, because RenderPaneText overwrites the pane's text while it still holds a
    // reference to its argument.
    RenderPaneText(text, std::wstring(text.text));
    if (m_visible)
        MovePane(m_panes[kText], 0);
    MovePane(m_panes[kConnected], cx - 150);
    MovePane(m_panes[kDisconnected], cx - 100);
    MovePane(m_panes[kFaulty], cx - 50);
    if (m_visible)
        CopyToScreen();
}

// update() only schedules a paint, so several calls may end in one paintEvent, while the counter
// goes up for each call.
void CStatusBarMgr::CopyToScreen()
{
    ++m_screenCopies;
    update();
}

void CStatusBarMgr::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_bar, QRect(0, 0, width(), height()));
}
