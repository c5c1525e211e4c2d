/*
 * Turns the fields set by a page, the timer, the keys and the mouse into one displayed pattern.
 * Create resets the state of an opening and starts the timer where the pattern moves. Each handler
 * changes members and calls Redraw, which gathers them into a PatternScene and renders it into
 * m_frame; paintEvent only copies that image. Destroy stops the timer and hides the window, so the
 * same object can be opened again.
 */
#include "tools/Tolvik/CFullScreenWnd.h"

#include "platform/IniFile.h"
#include "platform/UserFiles.h"
#include "tools/Tolvik/CManuColorDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace tolvik;

CFullScreenWnd::CFullScreenWnd(const std::filesystem::path& programFolder)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive with no button held, or the cross could not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    if (!programFolder.empty()) {
        const std::wstring size = platform::IniFile(platform::UserPathOf(programFolder.string() + "/", "Run.ini")).ReadString(L"font", L"size", L"10");
        bool ok = false;
        const int value = QString::fromStdWString(size).toInt(&ok);
        // Text that is not a whole number, zero and negative values fall back to 10: "14" gives
        // 14, while "14px" or "0" gives 10.
        m_fontSize = ok && value > 0 ? value : 10;
    }
    connect(&m_timer, &QTimer::timeout, this, &CFullScreenWnd::Tick);
    m_manualColour = [this] {
        CManuColorDlg dialog(*this, m_language);
        dialog.exec();
    };
}

bool CFullScreenWnd::IsAnimated() const { return pattern == kGreySweep || (pattern & kMovingPatterns) != 0; }

bool CFullScreenWnd::Create(const QRect& rect)
{
    // A call while the window is open changes nothing: state, timer and frame stay as they are.
    if (m_open)
        return true;
    m_paused = false;
    m_infoHidden = false;
    m_cursorHidden = false;
    unsetCursor();
    if (pattern == kGreySweep || pattern == kGreyField)
        m_grey = {};
    if (pattern & kMovingPatterns)
        m_lineOffset = 0;
    // m_cross is not reset, so the cross first appears where it last stood and follows the pointer
    // from the next move.
    if (pattern == kPositionCross)
        m_tracking = true;
    // Dropping the old frame makes paintEvent fill black until the new pattern is drawn, instead
    // of flashing the previous one.
    m_frame = QImage();
    setGeometry(rect);
    show();
    raise();
    activateWindow();
    setFocus();
    m_open = true;
    // The sweep draws nothing here: the window stays black for one period, and the first tick
    // steps m_grey before drawing.
    if (pattern == kGreySweep) {
        m_timer.start(SweepPeriodMs(speed));
    } else if (pattern & kMovingPatterns) {
        Tick();  // the first frame at once
        m_timer.start(MovingPeriodMs(speed));
    } else {
        Redraw();
    }
    return true;
}

void CFullScreenWnd::Destroy()
{
    m_timer.stop();
    if (m_cursorHidden) {
        unsetCursor();
        m_cursorHidden = false;
    }
    hide();
    m_open = false;
}

void CFullScreenWnd::Tick()
{
    if (pattern == kGreySweep) {
        if (!m_paused)
            m_grey = SweepStep(m_grey);
        Redraw();
        return;
    }
    Redraw();
    // The offset advances after the draw, so the first frame shows offset 0. A paused tick still
    // redraws, which carries a change of m_infoHidden into the scene without a Redraw from the key
    // handler.
    if (!m_paused)
        m_lineOffset = pattern == kScrollingRamp ? NextRampOffset(m_lineOffset) : NextLineOffset(m_lineOffset, spacing);
}

void CFullScreenWnd::SetGrey(GreyState state)
{
    m_grey = state;
    Redraw();
}

void CFullScreenWnd::Redraw()
{
    PatternScene scene;
    scene.pattern = pattern;
    // The two grey patterns take their colour from m_grey, which changes while the window is open;
    // the others use the colour set by the page.
    scene.colour = (pattern == kGreyField || pattern == kGreySweep) ? m_grey.colour : colour;
    scene.spacing = spacing;
    scene.option = option;
    scene.lineOffset = m_lineOffset;
    scene.cross = m_cross;
    scene.infoHidden = m_infoHidden;
    scene.fontSize = m_fontSize;
    DrawPatternFrame(m_frame, size(), scene);
    update();
}

void CFullScreenWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_frame.size() == size())
        painter.drawImage(0, 0, m_frame);
    else
        painter.fillRect(rect(), Qt::black);
}

void CFullScreenWnd::RunManualColour()
{
    // Checked again because the call was queued: the window may have closed or changed its pattern
    // since Space was pressed.
    if (m_open && pattern == kGreyField && m_manualColour)
        m_manualColour();
}

void CFullScreenWnd::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    if (pattern == kGreyField) {
        if (key == Qt::Key_Space) {
            // Queued so that the dialog's nested event loop starts only after this key event has
            // been handled.
            QMetaObject::invokeMethod(this, &CFullScreenWnd::RunManualColour, Qt::QueuedConnection);
        } else {
            m_grey = ArrowKey(m_grey, key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0);
            Redraw();
        }
    }
    if (key == Qt::Key_Space && IsAnimated())
        m_paused = !m_paused;
    // Arrow keys move the cross one pixel at a time, and only once a left click has stopped it
    // following the pointer. At x = 0, Left gives max(-1, 0) = 0.
    if (pattern == kPositionCross && !m_tracking) {
        int x = m_cross.x();
        int y = m_cross.y();
        if (key == Qt::Key_Up)
            y = std::max(y - 1, 0);
        else if (key == Qt::Key_Down)
            y = std::min(y + 1, height());
        else if (key == Qt::Key_Left)
            x = std::max(x - 1, 0);
        else if (key == Qt::Key_Right)
            x = std::min(x + 1, width());
        m_cross = {x, y};
        Redraw();
    }
    if (key == Qt::Key_F2) {
        m_infoHidden = !m_infoHidden;
        if (pattern == kGreyField || pattern == kPositionCross)
            Redraw();
    }
    if (key == Qt::Key_F4) {
        m_cursorHidden = !m_cursorHidden;
        if (m_cursorHidden)
            setCursor(Qt::BlankCursor);
        else
            unsetCursor();
    }
}

void CFullScreenWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit closeRequested();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (pattern == kGreyField) {
        m_grey = NextFieldColour(m_grey);
        Redraw();
    } else if (pattern == kPositionCross) {
        m_tracking = !m_tracking;
        // Stopping pins the cross to the click point; resuming leaves it there until the next move
        // event.
        if (!m_tracking) {
            m_cross = event->position().toPoint();
            Redraw();
        }
    }
}

void CFullScreenWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (pattern == kPositionCross && m_tracking && m_open) {
        m_cross = event->position().toPoint();
        Redraw();
    }
}
