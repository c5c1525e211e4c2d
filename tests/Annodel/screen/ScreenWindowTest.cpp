// The screen window under the offscreen platform: a frameless stay-on-top tool
// window at the screen's rectangle with the mark the main frame looks for; its
// painting (background colour, picture centred, tiled or stretched, border,
// window rings and selection frames; none of the frames while playing); the paint
// region around playing windows; and a two-programme solution played in it,
// compared with a screenshot at sample points.

#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "EngineFixture.h"
#include "FakeEditorControl.h"
#include "common/AnnodelIds.h"
#include "common/property/IPictureProperty.h"
#include "support/Eventually.h"
#include "support/PaintWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace {

constexpr int kBlue = 0x00FF0000;   // COLORREF of pure blue
constexpr int kWhite = 0x00FFFFFF;
constexpr int kGreen = 0x0000FF00;

class ScreenWindowTest : public EngineFixture {
protected:
    ScreenWindowTest()
    {
        m_object = MakeScreen(40, 30, 320, 64);
        m_object->SetBackgroundColor(kBlue);
        m_object->SetBorderWidth(0);
        m_object->SetEnableImage(false);
        m_screen.SetProperty(m_object);
        m_screen.SetZOrder(0);
    }
    QImage Paint()
    {
        QImage image(m_screen.Widget()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_screen.PaintScreen(painter);
        return image;
    }
    std::wstring Picture(const std::string& name, QImage image)
    {
        const QString path = QString::fromStdString(Folder() + name);
        image.save(path, "PNG");
        return path.toStdWString();
    }
    CVelmoraProgramImpl* Programme(QRect window, QColor colour, const std::string& name)
    {
        auto* programme =
            static_cast<CVelmoraProgramImpl*>(m_screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1)));
        auto* player = static_cast<CVelmoraProgramWindowImpl*>(
            programme->CreateProgramWindow(MakeWindow(window.x(), window.y(), window.width(), window.height())));
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(colour);
        IProperty* item = MakeItem(PROPERTY_PICTURE, 0, 1);
        auto* picture = dynamic_cast<IPictureProperty*>(item);
        picture->SetFilePath(Picture(name, image).c_str());
        picture->SetStayTime(20);  // tenths of a second
        picture->SetInEffect(0);
        picture->SetOutEffectEnabled(false);
        player->CreateItem(item);
        player->ShowPlayerWindow();
        return programme;
    }

    IScreenProperty* m_object;
    CPlayerMgrControl m_screen;
};

}  // namespace

TEST_F(ScreenWindowTest, FramelessToolWindowAtTheScreen)
{
    QWidget* window = m_screen.Widget();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // While it is edited the window stacks among the other windows.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(window->geometry(), QRect(40, 30, 320, 64));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->property(SCREEN_WINDOW_PROPERTY).toInt(), 1);
    EXPECT_EQ(m_screen.SetZOrder(7), -1);
    EXPECT_EQ(m_screen.SetZOrder(-1), 0);  // topmost
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_screen.SetZOrder(-2), 0);  // not topmost
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_screen.SetZOrder(1), 0);
    window->close();
    EXPECT_FALSE(window->property(SCREEN_WINDOW_PROPERTY).isValid());
    CPlayerMgrControl empty;
    EXPECT_EQ(empty.SetZOrder(0), -1);  // no screen object
}

TEST_F(ScreenWindowTest, BackgroundPictureStyles)
{
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixelColor(0, 0, Qt::red);
    checker.setPixelColor(1, 0, Qt::green);
    checker.setPixelColor(0, 1, Qt::yellow);
    checker.setPixelColor(1, 1, Qt::white);
    QImage square(20, 10, QImage::Format_RGB32);
    square.fill(Qt::red);
    struct Row {
        const char* name;
        std::wstring path;
        int style;
        std::vector<std::pair<QPoint, QColor>> samples;
    };
    const Row rows[] = {
        {"missing picture: colour", Picture("gone.png", QImage()) + L"x", 1, {{{5, 5}, Qt::blue}, {{300, 60}, Qt::blue}}},
        {"tiled from the top-left",
         Picture("checker.png", checker),
         1,
         {{{0, 0}, Qt::red}, {{1, 0}, Qt::green}, {{2, 0}, Qt::red}, {{0, 1}, Qt::yellow}, {{3, 3}, Qt::white}}},
        {"centred on the colour",
         Picture("square.png", square),
         0,
         {{{160, 32}, Qt::red}, {{150, 27}, Qt::red}, {{149, 27}, Qt::blue}, {{5, 5}, Qt::blue}}},
        {"stretched", Picture("square2.png", square), 2, {{{0, 0}, Qt::red}, {{319, 63}, Qt::red}}},
        {"unknown style: colour", Picture("square3.png", square), 5, {{{160, 32}, Qt::blue}}},
    };
    for (const Row& row : rows) {
        m_object->SetEnableImage(true);
        m_object->SetImageName(row.path.c_str());
        m_object->SetImageStyle(row.style);
        PropertyChangeInfo info;
        info.detail = CHANGE_IMAGE_NAME;
        ASSERT_EQ(m_screen.OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info)), 0);
        const QImage image = Paint();
        for (const auto& [point, colour] : row.samples)
            EXPECT_EQ(image.pixelColor(point), colour) << row.name << " at " << point.x() << "," << point.y();
    }
}

TEST_F(ScreenWindowTest, BorderRingsAndFramesOnlyWhileEditing)
{
    m_object->SetBorderWidth(3);
    m_object->SetBorderColor(kWhite);
    CVelmoraProgramImpl* programme = Programme(QRect(100, 10, 100, 40), Qt::red, "red.png");
    auto* window = programme->Windows().front();
    auto* windowObject = dynamic_cast<IProgramWndProperty*>(window->GetProperty());
    windowObject->SetBorderWidth(2);
    windowObject->SetBorderColor(kGreen);
    window->HidePlayerWindow();

    QImage image = Paint();
    EXPECT_EQ(image.pixelColor(1, 30), Qt::white) << "screen border";
    EXPECT_EQ(image.pixelColor(4, 30), Qt::blue);
    EXPECT_EQ(image.pixelColor(100, 10), Qt::blue) << "no programme selected: no ring";
    EXPECT_EQ(image.pixelColor(316, 60), Qt::blue) << "screen not selected: no frame";

    // The screen selected without a programme: the screen's frame.
    m_object->SetSelected(true);
    m_screen.ApplySelection(&m_screen);
    ASSERT_TRUE(m_screen.IsScreenSelected());
    EXPECT_EQ(Paint().pixelColor(316, 60), Qt::white) << "screen handle, inactive";
    m_screen.SetActive(true);
    EXPECT_EQ(Paint().pixelColor(316, 60), QColor(255, 215, 0)) << "screen handle, active";

    // Its programme selected: every window's ring, no frames.
    m_screen.ApplySelection(programme);
    ASSERT_TRUE(m_screen.IsScreenSelected());
    image = Paint();
    EXPECT_EQ(image.pixelColor(100, 30), Qt::green) << "window ring";
    EXPECT_EQ(image.pixelColor(101, 30), Qt::green);
    EXPECT_EQ(image.pixelColor(102, 30), Qt::blue);
    EXPECT_EQ(image.pixelColor(150, 11), Qt::green) << "no handle on the window";
    EXPECT_EQ(image.pixelColor(316, 60), Qt::blue) << "no screen frame over a programme";

    // The window selected: its frame and gold handles.
    windowObject->SetSelected(true);
    m_screen.ApplySelection(window);
    ASSERT_FALSE(m_screen.IsScreenSelected());
    image = Paint();
    EXPECT_EQ(image.pixelColor(196, 46), QColor(255, 215, 0)) << "window handle";
    EXPECT_EQ(image.pixelColor(120, 11), Qt::green) << "ring between the handles";
    EXPECT_EQ(image.pixelColor(316, 60), Qt::blue) << "the screen's handles are not left unpainted";
    EXPECT_EQ(image.pixelColor(150, 12), QColor(255, 215, 0)) << "middle handle";

    // A window of border width 0 paints no ring.
    windowObject->SetBorderWidth(0);
    windowObject->SetSelected(false);
    m_screen.ApplySelection(programme);
    EXPECT_EQ(Paint().pixelColor(100, 30), Qt::blue);

    // While playing: no border, ring or frame.
    ASSERT_EQ(m_screen.Play(), 0);
    image = Paint();
    EXPECT_EQ(image.pixelColor(1, 30), Qt::blue);
    EXPECT_EQ(image.pixelColor(316, 60), Qt::blue);
    // The playing window is left out of the background.
    window->Widget()->SetLayered(false);
    const QRegion region = m_screen.BuildPaintRegion();
    EXPECT_FALSE(region.contains(QPoint(150, 30)));
    EXPECT_TRUE(region.contains(QPoint(50, 30)));
    window->Widget()->SetLayered(true);  // a transparent window lets the background through
    EXPECT_TRUE(m_screen.BuildPaintRegion().contains(QPoint(150, 30)));
    m_screen.Stop(false);
    EXPECT_EQ(Paint().pixelColor(1, 30), Qt::white);
}

TEST_F(ScreenWindowTest, TwoProgrammeSolutionPlaysInTheWindow)
{
    CVelmoraProgramImpl* first = Programme(QRect(0, 0, 160, 64), Qt::red, "first.png");
    CVelmoraProgramImpl* second = Programme(QRect(160, 0, 160, 64), Qt::green, "second.png");
    QWidget* window = m_screen.Widget();
    EXPECT_EQ(first->Windows().front()->Widget()->parentWidget(), window);
    ASSERT_EQ(m_screen.Play(), 0);
    EXPECT_EQ(window->geometry(), QRect(40, 30, 320, 64));
    EXPECT_FALSE(window->isEnabled());  // no editing while playing
    struct Sample {
        QPoint point;
        QColor colour;
    };
    auto check = [window](const char* when, std::initializer_list<Sample> samples) {
        const QImage shot = window->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(320, 64)) << when;
        for (const Sample& sample : samples)
            EXPECT_EQ(shot.pixelColor(sample.point), sample.colour)
                << when << " at " << sample.point.x() << "," << sample.point.y();
    };
    Run(1000);
    EXPECT_EQ(m_screen.CurrentOrdered(), first);
    check("first programme", {{{0, 0}, Qt::red}, {{159, 63}, Qt::red}, {{160, 0}, Qt::blue}, {{319, 63}, Qt::blue}});
    Run(2000);  // each programme shows its picture for two seconds
    EXPECT_EQ(m_screen.CurrentOrdered(), second);
    check("second programme", {{{0, 0}, Qt::blue}, {{159, 63}, Qt::blue}, {{160, 0}, Qt::green}, {{319, 63}, Qt::green}});
    Run(2000);
    EXPECT_EQ(m_screen.CurrentOrdered(), first);  // after the last, the first again
    check("first again", {{{80, 32}, Qt::red}, {{240, 32}, Qt::blue}});
    EXPECT_EQ(m_screen.Stop(false), 0);
    EXPECT_TRUE(window->isEnabled());
    check("stopped", {{{80, 32}, Qt::blue}, {{240, 32}, Qt::blue}});
}

TEST_F(ScreenWindowTest, NotificationLayerFollowsTheWindowsBottom)
{
    IProgramProperty* layerObject = MakeProgram(PLAY_LOOP, END_BY_LOOPS, 1);
    layerObject->SetId(PROPERTY_TEMPORARY_ID);
    auto* layer = static_cast<CVelmoraProgramImpl*>(m_screen.CreateProgram(layerObject));
    IProgramWndProperty* object = MakeWindow(0, 0, 10, 10);
    object->SetId(PROPERTY_TEMPORARY_ID);
    auto* window = static_cast<CVelmoraProgramWindowImpl*>(layer->CreateProgramWindow(object));
    int32_t placement[4] = {10, 10, 5, 32};  // left, right and bottom margins, height
    IProperty* item = MakeItem(PROPERTY_LINE_TEXT);
    item->SetOwner(placement);
    window->CreateItem(item);
    m_screen.Widget()->resize(400, 200);
    QCoreApplication::processEvents();
    ASSERT_NE(window->Widget(), nullptr);
    EXPECT_EQ(window->Widget()->parentWidget(), m_screen.Widget());
    EXPECT_EQ(window->Widget()->geometry(), QRect(10, 163, 380, 32));
    m_screen.Widget()->resize(400, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Widget()->geometry(), QRect(10, 63, 380, 32));
    EXPECT_EQ(object->GetYPos(), 63);
}

// "Player windows on top while playing": only the exact text "true", the user's
// choice before the system file's, puts the screen window into the top band, and
// only from Play to Stop.
TEST_F(ScreenWindowTest, TopBandOnlyWhilePlayingWithTheSetting)
{
    MemorySettings settings(m_host);
    Programme(QRect(0, 0, 320, 64), Qt::red, "only.png");
    QWidget* window = m_screen.Widget();
    struct Row {
        const char* name;
        const wchar_t* user;
        const wchar_t* system;
        bool top;
    };
    const Row rows[] = {
        {"user true", L"true", nullptr, true},
        {"system true", nullptr, L"true", true},
        {"user false before system true", L"flase", L"true", false},
        {"other case", L"TRUE", nullptr, false},
        {"missing", nullptr, nullptr, false},
    };
    const std::wstring key = L"PlayerParameter/PlayerWndRunningTopMost";
    for (const Row& row : rows) {
        settings.user.clear();
        settings.system.clear();
        if (row.user)
            settings.user[key] = row.user;
        if (row.system)
            settings.system[key] = row.system;
        ASSERT_EQ(m_screen.Play(), 0) << row.name;
        EXPECT_EQ(m_screen.IsTopMost(), row.top) << row.name;
        EXPECT_EQ(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), row.top) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;
        Run(500);
        EXPECT_EQ(window->grab().toImage().pixelColor(160, 32), QColor(Qt::red)) << row.name;
        ASSERT_EQ(m_screen.Stop(false), 0) << row.name;
        EXPECT_FALSE(m_screen.IsTopMost()) << row.name;
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;
    }
}

// Background play: every Play puts the screen window onto the monitor the editor
// names, and every Stop brings it back to the screen's own place for editing.
TEST_F(ScreenWindowTest, BackgroundPlayMovesTheWindowAtEveryPlay)
{
    FakeEditorControl editor(m_host);
    editor.secondary = RECT{1920, 0, 3840, 1080};
    Programme(QRect(0, 0, 320, 64), Qt::red, "only.png");
    QWidget* window = m_screen.Widget();
    for (int round = 0; round < 2; ++round) {
        editor.backgroundPlay = true;
        ASSERT_EQ(m_screen.Play(), 0) << round;
        EXPECT_EQ(window->geometry(), QRect(1960, 30, 320, 64)) << round;
        EXPECT_TRUE(window->isVisible()) << round;
        Run(500);
        EXPECT_EQ(window->grab().toImage().pixelColor(160, 32), QColor(Qt::red)) << round;
        ASSERT_EQ(m_screen.Stop(false), 0) << round;
        EXPECT_EQ(window->geometry(), QRect(40, 30, 320, 64)) << round;
    }
    editor.backgroundPlay = false;  // the window plays where the screen lies
    ASSERT_EQ(m_screen.Play(), 0);
    EXPECT_EQ(window->geometry(), QRect(40, 30, 320, 64));
    ASSERT_EQ(m_screen.Stop(false), 0);
}

// The editor learns every change of the screen's play state, whoever asked for it,
// and only changes.
TEST_F(ScreenWindowTest, EveryPlayStateChangeIsReportedToTheEditor)
{
    RecordingBus bus(m_host);
    Programme(QRect(0, 0, 320, 64), Qt::red, "only.png");
    const auto screen = reinterpret_cast<LPARAM>(static_cast<IVelmoraScreenMgr*>(&m_screen));
    auto report = [screen](WPARAM state) {
        return RecordingBus::Record{CLSID_LAYOUT_CONTROL, NOTIFY_SCREEN_PLAY_STATE, state, screen};
    };
    ASSERT_EQ(m_screen.Play(), 0);
    ASSERT_EQ(m_screen.Play(), 0);  // already playing: no change
    ASSERT_EQ(m_screen.Pause(true), 0);
    ASSERT_EQ(m_screen.Pause(true), 0);  // already paused
    ASSERT_EQ(m_screen.Play(), 0);
    ASSERT_EQ(m_screen.Stop(false), 0);
    ASSERT_EQ(m_screen.Stop(false), -1);  // already stopped
    EXPECT_EQ(bus.sent, (std::vector<RecordingBus::Record>{report(1), report(2), report(1), report(0)}));
}

namespace {

// A programme window paints the frame it was handed over its background colour:
// an opaque frame pixel for pixel with the background beside it, a transparent
// item's frame blended over the background, and a repaint of part of the window
// only that part.
TEST(ProgramWindowPaintTest, FrameOverTheBackgroundInTheRegionAsked)
{
    ProgramWindowWidget window;
    window.resize(100, 60);
    window.SetBackground(QColor(200, 0, 0));
    QImage frame(60, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgb(x * 4, y * 6, 90));
    window.SetFrame(frame);
    const auto render = [&window](const QRegion& region) {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        window.render(&image, region.boundingRect().topLeft(), region);  // at its own place
        return image;
    };
    const QImage whole = render(QRegion(window.rect()));
    EXPECT_EQ(whole.pixel(0, 0), qRgb(0, 0, 90));
    EXPECT_EQ(whole.pixel(59, 39), qRgb(59 * 4, 39 * 6, 90));
    EXPECT_EQ(whole.pixel(60, 10), qRgb(200, 0, 0));
    EXPECT_EQ(whole.pixel(10, 40), qRgb(200, 0, 0));
    EXPECT_EQ(whole.pixel(99, 59), qRgb(200, 0, 0));

    const QImage part = render(QRegion(50, 30, 20, 20));
    EXPECT_EQ(part.pixel(55, 35), qRgb(55 * 4, 35 * 6, 90));
    EXPECT_EQ(part.pixel(65, 45), qRgb(200, 0, 0));
    EXPECT_EQ(part.pixel(10, 10), qRgb(1, 2, 3));  // outside the region: untouched
    EXPECT_EQ(part.pixel(80, 55), qRgb(1, 2, 3));

    // A transparent item: half-covering blue over the red background.
    QImage half(60, 40, QImage::Format_ARGB32_Premultiplied);
    half.fill(qRgba(0, 0, 128, 128));
    window.SetLayered(true);
    window.SetFrame(half);
    const QImage blended = render(QRegion(window.rect()));
    EXPECT_NEAR(qRed(blended.pixel(20, 20)), 100, 2);
    EXPECT_NEAR(qBlue(blended.pixel(20, 20)), 128, 2);
    EXPECT_EQ(blended.pixel(80, 50), qRgb(200, 0, 0));
}

using testsupport::PaintWatch;

// A see-through programme window on the screen, with a watch of the parts it is
// asked to paint.
struct WatchedWindow {
    WatchedWindow(QSize size, QColor background)
    {
        window.resize(size);
        window.SetBackground(background);
        window.SetLayered(true);
        window.show();
        window.installEventFilter(&watch);
    }
    bool Painted()
    {
        return testsupport::EventuallyWithEvents([this] { return !watch.rects.empty(); });
    }
    PaintWatch watch;
    ProgramWindowWidget window;
};

// Frames that mostly repeat the one before (a scrolling line's steps) repaint only
// where they changed, and what a see-through window shows after many of them is the
// last frame over the background, as a repaint of the whole would show it; other
// frames (an effect's steps) are repainted whole.
TEST(ProgramWindowPaintTest, AScrollingLinesWindowRepaintsWhereItsFrameChanged)
{
    const QColor background(0, 0, 160);
    // A clear frame with an opaque block and a half-covering one, `shift` pixels on.
    const auto line = [](int shift) {
        QImage frame(200, 60, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.fillRect(10 + shift, 5, 20, 10, QColor(250, 250, 0));
        painter.fillRect(60 + shift, 30, 8, 8, QColor(0, 128, 0, 128));
        return frame;
    };
    WatchedWindow watched(QSize(200, 60), background);
    ProgramWindowWidget& window = watched.window;
    PaintWatch& watch = watched.watch;
    const auto painted = [&watched] { return watched.Painted(); };
    window.SetFrame(line(0), true);
    ASSERT_TRUE(painted());
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&window] { return window.isVisible(); }));
    QCoreApplication::processEvents();

    // The same pixels again repaint nothing: the next repaint is the moved blocks' alone.
    watch.rects.clear();
    window.SetFrame(line(0).copy(), true);
    window.SetFrame(line(3), true);
    ASSERT_TRUE(painted());
    EXPECT_EQ(watch.rects.front(), QRect(QPoint(10, 5), QPoint(70, 37)));
    for (int shift = 4; shift <= 40; ++shift)
        window.SetFrame(line(shift), true);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // What the window shows: the last frame blended over the background everywhere.
    QImage expected(window.size(), QImage::Format_RGB32);
    expected.fill(background);
    QPainter(&expected).drawImage(0, 0, line(40));
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown, expected);

    // Another frame is repainted whole, also in an opaque window.
    watch.rects.clear();
    window.SetFrame(line(41));
    ASSERT_TRUE(painted());
    EXPECT_EQ(watch.rects.front(), window.rect());
    window.SetLayered(false);
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&watch] { return !watch.rects.empty(); }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    watch.rects.clear();
    window.SetFrame(line(42));
    ASSERT_TRUE(painted());
    EXPECT_EQ(watch.rects.front(), window.rect());
}

// A see-through window shows its frame over its background as the painter's fill
// and drawing would leave it, for every alpha, on the screen and drawn elsewhere at
// an offset, in a whole repaint and in a part; the frame smaller than the window
// leaves the background beside it.
TEST(ProgramWindowPaintTest, ASeeThroughWindowShowsItsFrameOverTheBackground)
{
    const QColor background(30, 140, 220);
    const auto frameOf = [](int seed) {
        QImage frame(150, 50, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const int band = (x / 7 + seed) % 3;
                const int a = band == 0 ? 255 : band == 1 ? 0 : (x * 11 + y * 3 + seed) % 256;
                frame.setPixel(x, y, qRgba(a * (x % 256) / 255, a * ((y * 5) % 256) / 255, a * seed / 255, a));
            }
        return frame;
    };
    const auto expectedOf = [&background](const QImage& frame, QSize size) {
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(background);
        QPainter(&expected).drawImage(0, 0, frame);
        return expected;
    };
    WatchedWindow watched(QSize(180, 60), background);
    ProgramWindowWidget& window = watched.window;
    PaintWatch& watch = watched.watch;
    const auto painted = [&watched] { return watched.Painted(); };
    const auto shown = [&window] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    window.SetFrame(frameOf(200));
    ASSERT_TRUE(painted());
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&window] { return window.isVisible(); }));
    EXPECT_EQ(shown(), expectedOf(frameOf(200), window.size()));

    // The next step differs in part only: repainted there, the rest kept.
    QImage next = frameOf(200);
    QPainter(&next).fillRect(20, 10, 60, 30, QColor(0, 0, 0, 0));
    {
        QPainter painter(&next);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(90, 5, 40, 20, QColor(120, 0, 60, 140));
    }
    watch.rects.clear();
    window.SetFrame(next, true);
    ASSERT_TRUE(painted());
    EXPECT_NE(watch.rects.front(), window.rect());
    EXPECT_EQ(shown(), expectedOf(next, window.size()));

    // Drawn into another picture at an offset, a part of it.
    QImage elsewhere(220, 100, QImage::Format_RGB32);
    elsewhere.fill(qRgb(1, 2, 3));
    const QRegion part(QRect(10, 5, 150, 40));
    window.render(&elsewhere, QPoint(30, 25), part);
    QImage wanted(220, 100, QImage::Format_RGB32);
    wanted.fill(qRgb(1, 2, 3));
    QPainter(&wanted).drawImage(QPoint(30, 25), expectedOf(next, window.size()), QRect(10, 5, 150, 40));
    EXPECT_EQ(elsewhere, wanted);
}

}  // namespace
