/*
 * Keeps one window-sized image of the painted frame and works from it in both directions. An event
 * filter on the window copies that image to the screen on paint events and hands pointer events to
 * the mouse tracking, which was given this object as its host. The host methods draw a small image
 * into the frame, mark the whole frame out of date, act on the window, or pass the request to the
 * owner's callbacks, which are tested before each call made here and may be empty. A full repaint
 * is only marked when asked for and is done at the next use of the frame.
 */
#include "Ostrelle/skin/FrameSkinView.h"

#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/input/FrameDragGeometry.h"
#include "Ostrelle/skin/CaptionSkin.h"
#include "Ostrelle/skin/SkinCustomization.h"
#include "Ostrelle/skin/ToolBandSkin.h"
#include "common/SupportHelpers.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace ostrelle {

namespace {

// Every line written by Trace carries this one position, because __FILE__ and __LINE__ are taken
// where the constant is defined and not where Trace is called.
constexpr TracePosition kTrace {__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE};

// Builds a Win32-style MK_ mask. Qt's buttons() gives the state after the event, so a left press
// has MK_LBUTTON set while the matching left release no longer has it.
int MouseFlags(const QMouseEvent& event)
{
    int flags = 0;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Opposite corners share a cursor: SizeFDiag runs from top left to bottom right, SizeBDiag the
// other way. A zone that is not a border gets the arrow.
Qt::CursorShape ZoneCursor(int zone)
{
    switch (zone) {
    case ZONE_LEFT:
    case ZONE_RIGHT:
        return Qt::SizeHorCursor;
    case ZONE_TOP:
    case ZONE_BOTTOM:
        return Qt::SizeVerCursor;
    case ZONE_TOP_LEFT:
    case ZONE_BOTTOM_RIGHT:
        return Qt::SizeFDiagCursor;
    case ZONE_TOP_RIGHT:
    case ZONE_BOTTOM_LEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// A corner is the union of its two edges, the form that startSystemResize takes. A zone that is
// not a border gives no edge at all.
Qt::Edges ZoneEdges(int zone)
{
    switch (zone) {
    case ZONE_LEFT: return Qt::LeftEdge;
    case ZONE_TOP: return Qt::TopEdge;
    case ZONE_RIGHT: return Qt::RightEdge;
    case ZONE_BOTTOM: return Qt::BottomEdge;
    case ZONE_TOP_LEFT: return Qt::TopEdge | Qt::LeftEdge;
    case ZONE_TOP_RIGHT: return Qt::TopEdge | Qt::RightEdge;
    case ZONE_BOTTOM_LEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case ZONE_BOTTOM_RIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

}  // namespace

// Members are initialised in the order the class declares them, and that order matters: m_painter
// takes a reference to *m_measurer, and m_mouse one to m_skin and m_buttons. Moving m_painter
// above m_measurer would dereference a pointer that is not set yet.
CFrameSkinView::CFrameSkinView(QWidget& window, Owner owner, std::unique_ptr<ITextMeasurer> measurer)
    : m_window(window),
      m_owner(std::move(owner)),
      m_measurer(measurer ? std::move(measurer) : std::make_unique<QtTextMeasurer>()),
      m_painter(*m_measurer),
      m_buttons(m_skin, *this),
      m_mouse(m_skin, m_buttons, *this)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    m_window.setMouseTracking(true);
    // The frame image covers the whole window, so Qt need not clear the background before each
    // paint.
    m_window.setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_window.installEventFilter(this);
}

// The window is held by reference and used here, so it must outlive the view.
CFrameSkinView::~CFrameSkinView() { m_window.removeEventFilter(this); }

void CFrameSkinView::Build(int screenWidth, const std::wstring& programFolder, const std::wstring& moduleFolder)
{
    m_moduleFolder = moduleFolder;
    m_skin.screenWidth = screenWidth;
    CreateCaptionBandImage(m_skin);
    CreateToolBandImage(m_skin);
    CreateCaptionButtons(m_skin);
    CreateNavigationButtons(m_skin);
    // Tab buttons are made once; a repeated Build keeps the ones already there.
    if (m_skin.tabButtons.empty()) {
        CreateTabButtons(m_skin, *m_measurer, m_window.width(),
                         {GetModuleLanguageText(kModuleName, L"IDS_OSTREL_BTN_RESOURCEMAN"),
                          GetModuleLanguageText(kModuleName, L"IDS_OSTREL_BTN_PROPERTYMAN"),
                          GetModuleLanguageText(kModuleName, L"IDS_OSTREL_BTN_SCREENMAN")});
    }
    CreateControlBarImage(m_skin);
    CreateControlBarElements(m_skin);
    // The loader starts from the skin's current values, so whatever it leaves alone is copied back
    // unchanged. The file name is appended as it is, so programFolder has to end with a separator.
    SkinCustomization custom {m_skin.label1, m_skin.label2, m_skin.background};
    LoadSkinCustomization(programFolder + L"skin.xml", custom);
    m_skin.label1 = custom.label1;
    m_skin.label2 = custom.label2;
    m_skin.background = custom.background;
    // Set only after all images exist: from here on CanDraw is true and EnsureFrame paints the
    // skin instead of plain black.
    m_built = true;
    PaintAll();
}

void CFrameSkinView::SetPlayState(bool playing, bool paused)
{
    if (m_playing == playing && m_paused == paused)
        return;
    m_playing = playing;
    m_paused = paused;
    PaintAll();
}

FramePaintInput CFrameSkinView::PaintInput() const
{
    FramePaintInput input;
    input.width = m_window.width();
    input.height = m_window.height();
    input.playing = m_playing;
    input.paused = m_paused;
    input.zoomed = IsZoomed();
    input.editorShown = m_owner.editorShown && m_owner.editorShown();
    input.moduleFolder = m_moduleFolder;
    input.paintVideoCardIndicator = m_owner.paintStatus;
    return input;
}

// Returns at once when the frame is up to date and has the window's size, so looks copied in by
// Blit stay until the next full repaint. A size change alone is enough to repaint: a frame of 800
// x 600 is replaced when the window is 1024 x 600, even with the flag clear.
void CFrameSkinView::EnsureFrame()
{
    const QSize size = m_window.size();
    if (!m_frameDirty && m_frame.size() == size)
        return;
    if (m_frame.size() != size)
        m_frame = QImage(size, QImage::Format_RGB32);
    m_frame.fill(Qt::black);
    if (m_built) {
        QPainter painter(&m_frame);
        m_painter.PaintBk(painter, m_skin, PaintInput());
    }
    m_frameDirty = false;
}

const QImage& CFrameSkinView::Frame()
{
    EnsureFrame();
    return m_frame;
}

QSize CFrameSkinView::ClientSize() const { return m_window.size(); }

bool CFrameSkinView::CanDraw() const { return m_built; }

void CFrameSkinView::Blit(const QImage& image, QPoint at)
{
    // A pending full repaint has to run before the image is drawn; run afterwards, it would paint
    // over it.
    EnsureFrame();
    {
        QPainter painter(&m_frame);
        painter.drawImage(at, image);
    }
    m_window.update(QRect(at, image.size()));
}

// Only sets the flag and queues an update, so several calls before the next paint event cost one
// repaint.
void CFrameSkinView::PaintAll()
{
    m_frameDirty = true;
    m_window.update();
}

bool CFrameSkinView::IsZoomed() const { return m_window.isMaximized(); }

std::optional<bool> CFrameSkinView::IsPanelShown(int tabId)
{
    return m_owner.panelShown ? m_owner.panelShown(tabId) : std::nullopt;
}

// Nothing is sent for a tab other than these two; the empty result tells the caller that there is
// no state to show.
std::optional<bool> CFrameSkinView::TogglePanel(int tabId)
{
    // A tab is its View command: the command shows or hides the editor's panel, and
    // checks the menu item and sets the tab's look by what the editor then reports.
    if (!m_owner.sendCommand || (tabId != ID_EXPLORER_TAB && tabId != ID_PROPERTY_TAB))
        return std::nullopt;
    m_owner.sendCommand(tabId == ID_EXPLORER_TAB ? ID_VIEW_EXPLORER : ID_VIEW_PROPERTY);
    return m_owner.panelShown ? m_owner.panelShown(tabId) : std::nullopt;
}

void CFrameSkinView::SetPanelMenuCheck(int, bool)
{
    // The View command that TogglePanel runs checks its menu item itself.
}

void CFrameSkinView::RepaintMenuBar() { PaintAll(); }

void CFrameSkinView::OpenMenuTitle(int titleId)
{
    if (m_owner.openMenuTitle)
        m_owner.openMenuTitle(titleId);
}

std::wstring CFrameSkinView::Text(const wchar_t* key) { return GetModuleLanguageText(kModuleName, key); }

std::wstring CFrameSkinView::CounterText(int counter)
{
    return m_owner.counterText ? m_owner.counterText(counter) : std::wstring();
}

QRect CFrameSkinView::CounterRect(int) { return {}; }

void CFrameSkinView::ShowTip(int, const std::wstring& text)
{
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), QString::fromStdWString(text), &m_window);
}

void CFrameSkinView::HideTip() { QToolTip::hideText(); }

QRect CFrameSkinView::WindowRect() const { return m_window.geometry(); }

// Takes the same kind of rectangle as WindowRect returns, without the window manager's frame, so a
// rectangle read there can be shifted and set here without drifting.
void CFrameSkinView::PlaceWindow(const QRect& rect)
{
    m_window.setGeometry(rect);
    m_window.raise();
}

void CFrameSkinView::Capture(bool)
{
    // A press grabs the pointer for the widget until the release (Qt's implicit grab).
}

void CFrameSkinView::SetCursorZone(int zone) { m_window.setCursor(ZoneCursor(zone)); }

// False leaves the move or resize to the caller. True means the request is dealt with, even when
// no drag was started, as for a maximised window.
bool CFrameSkinView::StartSystemDrag(int zone)
{
    // Under Wayland a client cannot place its own window: the compositor moves and
    // resizes it. A maximised window is neither moved nor resized.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    QWindow* window = m_window.windowHandle();
    if (!window || IsZoomed())
        return true;
    // Moving is allowed during playback, resizing is not.
    if (zone == ZONE_INSIDE)
        window->startSystemMove();
    else if (!m_playing)
        window->startSystemResize(ZoneEdges(zone));
    return true;
}

void CFrameSkinView::PostCommand(int id)
{
    if (m_owner.postCommand)
        m_owner.postCommand(id);
}

void CFrameSkinView::SendCommand(int id)
{
    if (m_owner.sendCommand)
        m_owner.sendCommand(id);
}

// Without the callback the flag is added to the present state, so a maximised window is still
// maximised when it comes back.
void CFrameSkinView::Minimise()
{
    if (m_owner.sysCommand)
        m_owner.sysCommand(SYSCMD_MINIMIZE);
    else
        m_window.setWindowState(m_window.windowState() | Qt::WindowMinimized);
}

// The minimised flag is taken out in the fallback, since a window with both flags would stay
// minimised.
void CFrameSkinView::Maximise()
{
    if (m_owner.sysCommand)
        m_owner.sysCommand(SYSCMD_MAXIMIZE);
    else
        m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void CFrameSkinView::Restore()
{
    if (m_owner.sysCommand)
        m_owner.sysCommand(SYSCMD_RESTORE);
    else
        m_window.setWindowState(Qt::WindowNoState);
}

// The close is queued, so the mouse handling that asked for it returns before the window starts to
// close.
void CFrameSkinView::Close()
{
    QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
}

// The fixed "%s" format keeps percent signs in the line from being read as format specifiers.
void CFrameSkinView::Trace(const std::string& line) { WriteTraceA(kTrace, "%s", line.c_str()); }

// Only a paint event is consumed, which keeps the window's own paintEvent from running over the
// frame. The others return false and still reach the window.
bool CFrameSkinView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint: {
        EnsureFrame();
        QPainter painter(&m_window);
        // The same rectangle serves as source and target, because frame and window share one
        // coordinate system and only the exposed part is copied.
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        painter.drawImage(area.topLeft(), m_frame, area);
        return true;
    }
    case QEvent::Resize:
        PaintAll();
        return false;
    case QEvent::WindowStateChange:
        // The zoomed state is an input of the painting, so the frame is stale even if the size
        // stays the same.
        PaintAll();
        return false;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_mouse.OnMouseMove(MouseFlags(*mouse), mouse->position().toPoint());
        return false;
    }
    // Qt sends a double click in place of the second press, so it is handled as a press; otherwise
    // the second of two quick clicks would be lost.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_mouse.OnLButtonDown(MouseFlags(*mouse), mouse->position().toPoint());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint point = mouse->position().toPoint();
            // A button-up in the caption whose press the window never saw (the
            // window manager's move took it) counts as a press first, so that the
            // caption button under it still acts.
            if (point.y() < kCaptionBandHeight && m_mouse.PressedButton() == -1 && !m_mouse.FrameDragging())
                m_mouse.OnLButtonDown(MK_LBUTTON, point);
            m_mouse.OnLButtonUp(MouseFlags(*mouse), point);
        }
        return false;
    }
    case QEvent::Leave:
        m_mouse.OnMouseLeave();
        return false;
    default:
        return false;
    }
}

}  // namespace ostrelle
