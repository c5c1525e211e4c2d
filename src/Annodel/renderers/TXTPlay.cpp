/*
 * Shows a text file as one line, either cut into pages or scrolling from right to left. Prepare
 * reads the text and builds what the mode needs: character widths and page cuts, or the line
 * painted once into m_strip. Play starts ScrollLoop on the worker thread, which hands over to
 * PagesLoop in pages mode and otherwise moves the strip by a step per frame. Stop sets the event
 * the loops wait on, while m_passFinished tells that a pass ran to its end. The worker reads the
 * prepared data without a lock, so Prepare stops a running play first.
 */
#include "Annodel/renderers/TXTPlay.h"

#include "Annodel/effects/EffectRunner.h"
#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/renderers/LineTextFile.h"
#include "Annodel/renderers/RendererWorker.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"
#include "common/player/IVelmoraProgramWindowMgr.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "platform/WindowHandle.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Without a font record the default font is used, and an empty face name keeps the default family.
QFont FontOf(const LOGFONTW* font, int frameHeight)
{
    QFont result;
    if (!font)
        return result;
    const QString face = QString::fromUtf16(font->lfFaceName);
    if (!face.isEmpty())
        result.setFamily(face);
    // The sign is dropped, so heights of -32 and 32 both give 32 pixels.
    const int height = font->lfHeight < 0 ? -font->lfHeight : font->lfHeight;
    // A height of 0 means three quarters of the frame: 48 pixels in a frame of 64. A larger font
    // is held to the frame height, so 200 becomes 64 there. The inner max keeps the upper bound of
    // clamp from falling below the lower one, which is undefined.
    result.setPixelSize(std::clamp(height > 0 ? height : frameHeight * 3 / 4, 1, std::max(frameHeight, 1)));
    if (font->lfWeight > 0)
        result.setWeight(font->lfWeight >= 700 ? QFont::Bold : QFont::Normal);
    result.setItalic(font->lfItalic != 0);
    result.setUnderline(font->lfUnderline != 0);
    return result;
}

}  // namespace

// Example: five characters 40 wide in a frame of 100 give pages of 2, 2 and 1. The full pages have
// 20 pixels free and a spacing of 10; the last has 60 free and a spacing of 60.
std::vector<TextPage> CutTextPages(const std::vector<int>& widths, int frameWidth)
{
    // Every page is fitted, the last one too, so no page runs past the frame.
    std::vector<TextPage> pages;
    const int count = int(widths.size());
    for (int start = 0; start < count;) {
        int length = 0, width = 0;
        while (start + length < count && width + widths[size_t(start + length)] <= frameWidth)
            width += widths[size_t(start + length++)];
        // A character wider than the frame gets a page to itself. Without this the length would
        // stay 0, start would not move and the loop would not end.
        if (length == 0)
            width = widths[size_t(start + length++)];
        const int free = frameWidth - width;
        // Whole pixels only: 5 free pixels among 3 characters give a spacing of 1 and leave 2 at
        // the right. Fewer pixels than characters, or a negative rest, give 0.
        pages.push_back({start, length, free >= length ? free / length : 0});
        start += length;
    }
    return pages;
}

CTXTPlay::CTXTPlay(HWND target, IProperty* item)
    : m_target(target), m_item(item),
      m_thread(std::make_unique<CQuibUseThread<CTXTPlay>>(this, &CTXTPlay::ScrollLoop))
{
    m_thread->SetStopTimingForTest(QuickStopTiming());
}

CTXTPlay::~CTXTPlay()
{
    Stop(true);
}

void CTXTPlay::Prepare(IVelmoraProgramWindowMgr* window, IPlayerMgr*)
{
    Stop(true);
    m_prepared.store(false);
    auto* line = dynamic_cast<ILineTXTProperty*>(m_item);
    auto* area = window ? dynamic_cast<IProgramWndProperty*>(window->GetProperty()) : nullptr;
    if (!line || !area || area->GetWidth() <= 0 || area->GetHeight() <= 0)
        return;
    if (window->GetHwnd())
        m_target = window->GetHwnd();
    m_widget = platform::ToWidget(m_target);
    m_frameSize = QSize(area->GetWidth(), area->GetHeight());
    const std::wstring path = line->GetFilePath() ? line->GetFilePath() : L"";
    // A scrolling line shows no more of its text than its strip holds: each character
    // it shows takes at least a pixel of it and at most four bytes of the file. Pages
    // show the whole text, one after another.
    const long long widest = kMostStripBytes / (4LL * m_frameSize.height());
    // Here widest is the number of strip columns that kMostStripBytes allows at 4 bytes a pixel;
    // in a frame 100 high each column costs 400 bytes.
    const long long mostBytes = line->GetPlayStyle() != 0 ? kMostLineTextBytes : std::min(kMostLineTextBytes, 4 * widest);
    // The path and the limit are captured by value, because the reading thread may still run after
    // the wait is over and this call has returned.
    QString text = ReadLineTextWithin([path, mostBytes] { return ReadLineText(path, mostBytes); }, kLineTextReadWait);
    if (text.isEmpty())
        return;
    m_background = ColorRefToQColor(line->GetBkColor());
    m_transparent = line->GetBkTransparent();
    m_pace = PaceScroll(line->GetSpeed(), m_frameSize.width());
    const QFont font = FontOf(line->GetFont(), m_frameSize.height());
    const QFontMetrics metrics(font);
    m_pagesMode = line->GetPlayStyle() != 0;
    if (m_pagesMode) {
        m_entryEffect = uint16_t(line->GetInEffect());
        m_entryTime = uint16_t(line->GetInTime());
        m_stayTime = uint16_t(line->GetStayTime());
        m_exitEnabled = line->GetOutEffectEnabled();
        m_exitEffect = uint16_t(line->GetOutEffect());
        m_exitTime = uint16_t(line->GetOutTime());
        m_font = font;
        m_textColor = ColorRefToQColor(line->GetTextColor());
        m_text = text;
        m_widths.clear();
        // One width for each QChar, so that m_widths and m_text share their indexes; the page cuts
        // and DrawPage count on that.
        for (const QChar character : text)
            m_widths.push_back(metrics.horizontalAdvance(character));
        m_pages = CutTextPages(m_widths, m_frameSize.width());
        const int align = line->GetAlign();
        // Example: text 40 high in a frame of 100 starts at 0 for alignment 0, at 60 for 2 and at
        // 30 for any other value.
        m_textTop = align == 0 ? 0 : align == 2 ? m_frameSize.height() - metrics.height()
                                                : (m_frameSize.height() - metrics.height()) / 2;
        m_prepared.store(!m_pages.empty());
        return;
    }
    // Measured a piece at a time, so that only the start the strip holds is laid out whole.
    constexpr qsizetype kMeasured = 4096;
    long long measured = 0;
    for (qsizetype at = 0; at < text.size(); at += kMeasured) {
        measured += metrics.horizontalAdvance(text.mid(at, kMeasured));
        if (measured > widest) {
            // The cut falls at the end of the piece that crossed the limit, so the text may still
            // be up to one piece too long; the loop further down trims the rest.
            qsizetype end = std::min(text.size(), at + kMeasured);
            // Takes one more unit when the cut would fall inside a surrogate pair.
            if (end < text.size() && text[end - 1].isHighSurrogate())
                ++end;
            text.truncate(end);
            break;
        }
    }
    // At least 1, because an image of width 0 would be null.
    int width = std::max(1, metrics.horizontalAdvance(text));
    if (width > widest) {
        WriteTraceW(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE},
                    L"single-line text: %s is too long for one line, its end is left out", path.c_str());
        // Shortens in proportion, with 2 percent to spare, and measures again, since characters
        // differ in width. Example: 10000 characters measuring 50000 against a limit of 40000 are
        // cut to about 7840. Each round removes at least one character, so the loop ends.
        while (width > widest && text.size() > 1) {
            text.truncate(std::max<qsizetype>(1, qsizetype(double(text.size()) * widest / width * 0.98)));
            width = std::max(1, metrics.horizontalAdvance(text));
        }
    }
    m_strip = QImage(width, m_frameSize.height(), QImage::Format_ARGB32_Premultiplied);
    m_strip.fill(Qt::transparent);
    QPainter painter(&m_strip);
    painter.setFont(font);
    painter.setPen(ColorRefToQColor(line->GetTextColor()));
    int y = (m_frameSize.height() - metrics.height()) / 2;
    if (line->GetAlign() == 0)
        y = 0;
    else if (line->GetAlign() == 2)
        y = m_frameSize.height() - metrics.height();
    // drawText takes the baseline, not the top edge, hence the added ascent.
    painter.drawText(0, y + metrics.ascent(), text);
    // Ended before the strip is replaced below, as a painter must not outlive the image it draws
    // on.
    painter.end();
    if (!m_transparent) {
        // On an opaque background the strip is laid onto it once, so that every frame
        // only copies the visible part instead of blending it.
        QImage opaque(m_strip.size(), QImage::Format_ARGB32_Premultiplied);
        opaque.fill(m_background);
        QPainter onto(&opaque);
        onto.drawImage(0, 0, m_strip);
        onto.end();
        m_strip = std::move(opaque);
    }
    // The rows the text leaves as the background are the same in every frame.
    const uint32_t blank = m_transparent ? 0u : qPremultiply(m_background.rgba());
    // Compares pixels as they are stored, premultiplied, which is why the blank value is
    // premultiplied too.
    const auto drawn = [this, blank](int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(m_strip.constScanLine(y));
        return std::any_of(row, row + m_strip.width(), [blank](uint32_t pixel) { return pixel != blank; });
    };
    m_stripTop = 0;
    while (m_stripTop < m_strip.height() && !drawn(m_stripTop))
        ++m_stripTop;
    m_stripBottom = m_strip.height();
    // The bottom is exclusive: with drawn rows 10 to 50 the top is 10 and the bottom 51. In a
    // strip without any drawn row both end at its height, and StepChange gives an empty area.
    while (m_stripBottom > m_stripTop && !drawn(m_stripBottom - 1))
        --m_stripBottom;
    m_prepared.store(true);
}

// Spans the old and the new place of the strip, cut to the frame. Example: a strip 300 wide that
// moves from 500 to 496 in a frame of 1000 changes the columns from 496 up to 800, a width of 304.
QRect CTXTPlay::StepChange(int previousX, int x) const
{
    const int left = std::max(0, std::min(previousX, x));
    const int right = std::min(m_frameSize.width(), std::max(previousX, x) + m_strip.width());
    if (right <= left || m_stripBottom <= m_stripTop)
        return {};
    return QRect(left, m_stripTop, right - left, std::min(m_stripBottom, m_frameSize.height()) - m_stripTop);
}

void CTXTPlay::ComposeFrame(int x, QImage& frame) const
{
    // A frame still held by the window is left to it: a new one is cheaper than a copy.
    if (frame.size() != m_frameSize || frame.format() != QImage::Format_ARGB32_Premultiplied || !frame.isDetached())
        frame = QImage(m_frameSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    // A reused frame still holds old pixels. Source mode overwrites them, where blending a
    // transparent background would leave them; the fills and the strip together must therefore
    // cover the whole frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor background = m_transparent ? QColor(Qt::transparent) : m_background;
    const int width = m_frameSize.width(), height = m_frameSize.height();
    // Example: at x = -200 a strip 300 wide in a frame of 1000 gives left 0 and right 100: strip
    // columns 200 to 299 are copied and the other 900 columns are filled.
    const int left = std::clamp(x, 0, width), right = std::clamp(x + m_strip.width(), 0, width);
    if (left > 0)
        painter.fillRect(0, 0, left, height, background);
    if (right < width)
        painter.fillRect(right, 0, width - right, height, background);
    if (right > left) {
        if (m_strip.height() < height)
            painter.fillRect(left, m_strip.height(), right - left, height - m_strip.height(), background);
        painter.drawImage(QPoint(left, 0), m_strip, QRect(left - x, 0, right - left, std::min(height, m_strip.height())));
    }
}

bool CTXTPlay::Play()
{
    if (!m_prepared.load())
        return false;
    const int state = m_state.load();
    if (state == 2) {
        // Resuming only flips the state: the loops look at it again after each short wait, so no
        // event is needed.
        m_state.store(1);
        return true;
    }
    if (state != 0)
        return false;
    m_passFinished.store(false);
    // Stop leaves this event set, and Prepare itself calls Stop; without the reset the new worker
    // would end at its first wait.
    m_stopEvent.Reset();
    m_frames.store(0);
    return StartRendererWorker({*m_thread, m_widget.data(), m_transparent, m_output, m_state});
}

bool CTXTPlay::Stop(bool release)
{
    m_stopEvent.Set();
    if (m_thread && m_thread->IsRunning())
        m_thread->Stop();
    m_passFinished.store(false);
    m_state.store(0);
    // Released only after the thread was told to stop, because the loops read the strip, the pages
    // and the text without a lock.
    if (release) {
        m_strip = QImage();
        m_pages.clear();
        m_text.clear();
        m_prepared.store(false);
    }
    // Queued, so that the repaint runs in the widget's own thread whichever thread calls Stop.
    if (m_widget)
        QMetaObject::invokeMethod(m_widget.data(), "update", Qt::QueuedConnection);
    return true;
}

QImage CTXTPlay::DrawPage(const TextPage& page) const
{
    QImage image(m_frameSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(m_transparent ? QColor(Qt::transparent) : m_background);
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    const int baseline = m_textTop + QFontMetrics(m_font).ascent();
    int x = 0;
    for (int i = page.start; i < page.start + page.length && i < int(m_text.size()); ++i) {
        painter.drawText(x, baseline, QString(m_text[i]));
        // The spacing follows each character: widths of 40 and 40 with a spacing of 10 are drawn
        // at 0 and 50.
        x += m_widths[size_t(i)] + page.spacing;
    }
    return image;
}

// Keeps a stop in m_stopped instead of returning it; PagesLoop has to test that flag after the
// call.
void CTXTPlay::RunEntryEffect(int code)
{
    EffectScene scene{m_image, m_previous, m_background, m_transparent, true, m_entryTime};
    EffectRunner runner(m_stopEvent, m_state, m_framePool, [this](const QImage& frame) { ProgramWindowWidget::PresentFrame(m_output, frame); });
    if (runner.Run(PlanEntryEffect(code, scene, m_random), scene) == 0)
        m_stopped.store(true);
}

void CTXTPlay::RunExitEffect(int code)
{
    EffectScene scene{m_image, QImage(), m_background, m_transparent, true, m_exitTime};
    EffectRunner runner(m_stopEvent, m_state, m_framePool, [this](const QImage& frame) { ProgramWindowWidget::PresentFrame(m_output, frame); });
    if (runner.Run(PlanExitEffect(code, scene, m_random), scene) == 0)
        m_stopped.store(true);
}

// Example: a stay time of 30 makes 60 rounds, or 3 seconds. False means that a stop ended the
// stay.
bool CTXTPlay::Stay()
{
    // Rounds of 50 ms, two per tenth of a second; a paused round is not counted.
    IPlayerClock& clock = PlayerClock();
    for (int round = 0; round < 2 * m_stayTime;) {
        ProgramWindowWidget::PresentFrame(m_output, m_image, true);  // the page held
        PlayEvent* events[] = {&m_stopEvent};
        if (clock.Wait(events, 1, 50) == 0)
            return false;
        // Looked at after the wait, so a round in which a pause arrived is repeated in full after
        // the resume.
        if (m_state.load() == 2)
            clock.Sleep(EffectRunner::kPausedNapMs);
        else
            ++round;
    }
    return true;
}

void CTXTPlay::PagesLoop()
{
    m_stopped.store(false);
    m_random.Seed(PlayerClock().TickCount());
    // A stored 0 stands for a random effect; the code drawn here serves all pages of this pass.
    m_entryCode.store(m_entryEffect == 0 ? m_random.DrawEffectCode() : m_entryEffect);
    m_exitCode.store(m_exitEffect == 0 ? m_random.DrawEffectCode() : m_exitEffect);
    m_previous = QImage();
    for (const TextPage& page : m_pages) {
        m_image = DrawPage(page);
        if (m_image.isNull())
            break;  // no drawing buffer: the pass ends so the window goes on
        RunEntryEffect(m_entryCode.load());
        if (m_stopped.load())
            return;
        if (!Stay()) {
            m_stopped.store(true);
            return;
        }
        if (m_exitEnabled) {
            RunExitEffect(m_exitCode.load());
            if (m_stopped.load())
                return;
        } else {
            // Without an exit effect the page stays as the ground over which the next one enters.
            m_previous = m_image;
        }
    }
    m_image = QImage();
    m_previous = QImage();
    // The returns after a stop do not come here, so a stopped pass is not reported as finished.
    m_passFinished.store(true);
}

void CTXTPlay::ScrollLoop()
{
    ClockScope scope;
    const FramePoolRelease release(m_framePool);
    if (m_pagesMode) {
        PagesLoop();
        return;
    }
    IPlayerClock& clock = PlayerClock();
    // The text's first pixel enters at the right edge; the pass ends with the frame
    // in which its last pixel has left the left edge.
    const int end = m_frameSize.width() + m_strip.width();
    // Starts at 1, so the first frame already shows one column of text. Example: with a frame of
    // 1000, a strip of 300 and a step of 4, the offset runs 1, 5, 9 up to 1301, the first value to
    // reach the end of 1300; x is then -301 and the strip is out of sight.
    int offset = 1;
    PlayEvent* events[] = {&m_stopEvent};
    bool first = true;
    int shownX = 0;
    for (;;) {
        if (m_state.load() == 2) {
            // While paused nothing is drawn; the bounded wait still answers a stop at once and
            // otherwise returns to look at the state again.
            if (clock.Wait(events, 1, kPausedWaitMs) == 0)
                return;
            continue;
        }
        QImage& frame = m_framePool.Take(m_frameSize, QImage::Format_ARGB32_Premultiplied);
        const int x = m_frameSize.width() - offset;
        ComposeFrame(x, frame);
        // The line moved by a step: after the pass's first frame the window repaints
        // only where the strip was or is now, without comparing the frames.
        if (first)
            ProgramWindowWidget::PresentFrame(m_output, frame, true);
        else
            ProgramWindowWidget::PresentFrame(m_output, frame, StepChange(shownX, x));
        first = false;
        shownX = x;
        m_frames.fetch_add(1);
        if (offset >= end) {
            m_passFinished.store(true);
            return;
        }
        // This wait sets the pace of the line and is also where a stop ends the pass, leaving
        // m_passFinished false.
        if (clock.Wait(events, 1, m_pace.delay) == 0)
            return;
        // A pause that came during the wait leaves the offset alone, so the line goes on from
        // where it stood.
        if (m_state.load() != 2)
            offset += m_pace.step;
    }
}
