// The skin on the real main window under the offscreen platform: the painted frame
// at three sizes, the customisation file of the program folder, the button states
// the notifications set, and the mouse.

#include "FrameFixture.h"
#include "SkinTestSupport.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/skin/MenuBarLayout.h"
#include "Ostrelle/window/MainFrame.h"
#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "support/LanguageFileTexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QMenu>
#include <QMouseEvent>

#include <set>

using namespace ostrelle;

namespace {

class MainFrameSkinTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n[StartupSplash]\r\nshow=false\r\n");
        // A red placeholder background (COLORREF 255) and a white caption.
        WriteProgramFile("skin.xml",
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skincustomize><client>"
                         "<label1><text>WWWWWWWW</text><font>Arial</font><size>160</size><bold>true</bold>"
                         "<color1>16777215</color1><color2>16777215</color2><drawmode>0</drawmode></label1>"
                         "<background><usecolor>true</usecolor><color1>255</color1></background>"
                         "</client></skincustomize>\n");
        Build();
    }
    // Makes the main window anew (with the language texts set now).
    void Build()
    {
        frame.reset();
        core.reset();
        core = std::make_unique<CFrameCore>(nullptr);
        frame = std::make_unique<CMainFrame>(*core);
        frame->SetPrompts(&prompts);
        frame->SetArguments({L"Container"});
        frame->CreateFrameWindow();
        frame->InitDialog();
        frame->Splash()->OnTimerTick();
        frame->Splash()->OnTimerTick();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        frame.reset();
        core.reset();
        FrameFixture::TearDown();
    }
    QImage Shown() { return frame->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), frame->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &event);
    }

    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(MainFrameSkinTest, ThePaintedFrameAtThreeSizes)
{
    ASSERT_NE(frame->SkinView(), nullptr);
    const QSize sizes[] = {{490, 390}, {490, 95}, {900, 640}};
    for (const QSize size : sizes) {
        frame->resize(size);
        QCoreApplication::processEvents();
        const QImage shown = Shown();
        ASSERT_EQ(shown.size(), size);
        const int W = size.width(), H = size.height();
        EXPECT_TRUE(SameColour(shown.pixel(W / 2, 0), 118, 121, 125)) << W << "x" << H << " outline";
        EXPECT_TRUE(SameColour(shown.pixel(W / 2, H - 69), 114, 117, 121)) << W << "x" << H << " status line";
        EXPECT_TRUE(SameColour(shown.pixel(3, H - 10), 104, 107, 110)) << W << "x" << H << " side line";
        const FrameSkin& skin = frame->SkinView()->Skin();
        EXPECT_EQ(shown.pixel(W - 29 + 8, 4 + 12), skin.closeButton.CurrentImage()->pixel(8, 12)) << W << "x" << H;
        if (H > 131)
            EXPECT_TRUE(SameColour(shown.pixel(10, 70), 255, 0, 0)) << W << "x" << H << " skin.xml background";
        else
            EXPECT_FALSE(SameColour(shown.pixel(10, 40), 255, 0, 0)) << "compact: no client area";
    }
}

// The video-card indicator as the window shows it: its text lies on the bottom bar's
// own picture, with no box of its own around it (above the text, in the 32 pixels
// high place the indicator is given, the bar's picture shows).
TEST_F(MainFrameSkinTest, TheShownVideoCardTextHasNoBoxAroundIt)
{
    const int W = 900, H = 640, top = H - 38;
    frame->resize(W, H);
    DeviceStatusRecord record;
    record.connected = true;
    record.dviSignal = {1, 1, 1};
    record.screenCount = 1;
    record.deviceCount = 1;
    frame->ApplyStatusRecord(record);
    QCoreApplication::processEvents();
    ASSERT_FALSE(frame->VideoCard().text.empty());
    const QImage shown = Shown();
    const QImage& bar = frame->SkinView()->Skin().controlBarImage;
    ASSERT_FALSE(bar.isNull());
    const auto barAt = [&](int x, int y) { return bar.pixel((x - 4) % bar.width(), (y - (H - 40)) % bar.height()); };
    int textColumns = 0;
    for (int x = 170; x < W - 109; ++x) {  // right of the separator at x 160
        bool text = false;
        for (int y = top + 10; y < top + 32 && y < H - 4; ++y)
            text = text || shown.pixel(x, y) != barAt(x, y);
        if (!text)
            continue;
        ++textColumns;
        for (int y = top; y < top + 10; ++y)
            ASSERT_EQ(shown.pixel(x, y), barAt(x, y)) << "the bar above the text at " << x << "," << y;
    }
    EXPECT_GT(textColumns, 20) << "the indicator's text is drawn";
}

TEST_F(MainFrameSkinTest, NotificationStatesShowOnTheButtons)
{
    const FrameSkin& skin = frame->SkinView()->Skin();
    EXPECT_EQ(skin.backButton.state, SKIN_DISABLED);
    frame->SetButtonState(FrameButton::Back, SKIN_NORMAL);
    frame->SetButtonState(FrameButton::ProgrammeButtons, SKIN_NORMAL);
    EXPECT_EQ(skin.backButton.state, SKIN_NORMAL);
    EXPECT_EQ(skin.nextProgramButton.state, SKIN_NORMAL);
    EXPECT_EQ(skin.previousProgramButton.state, SKIN_NORMAL);
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixel(10 + 14, 31 + 14), skin.backButton.stateImages[SKIN_NORMAL].pixel(14, 14));
}

TEST_F(MainFrameSkinTest, TheMouseLightsAButtonAndMaximises)
{
    const FrameSkin& skin = frame->SkinView()->Skin();
    const QPoint maximise(frame->width() - 50 + 8, 4 + 8);
    SendMouse(QEvent::MouseMove, maximise, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(frame->SkinView()->Mouse().HotButton(), ID_MAXIMIZE);
    EXPECT_EQ(skin.maximizeButton.state, SKIN_HOT);
    EXPECT_EQ(Shown().pixel(maximise), skin.maximizeButton.stateImages[SKIN_HOT].pixel(8, 8));

    SendMouse(QEvent::MouseButtonPress, maximise, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(skin.maximizeButton.state, SKIN_PRESSED);
    SendMouse(QEvent::MouseButtonRelease, maximise, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(MainFrameSkinTest, AtTheDefaultWidthTheMenuTitlesLeaveTheCaptionButtonsShownAndClickable)
{
    // The titles of the shipped language files (the simplified Chinese and the
    // English ones are the widest).
    struct Titles {
        const char* language;
        std::vector<std::wstring> texts;
    };
    const wchar_t* keys[] = {L"IDS_OSTREL_MENU_FILE", L"IDS_OSTREL_MENU_VIEW",    L"IDS_OSTREL_MENU_EDIT",
                             L"IDS_OSTREL_MENU_ITEM", L"IDS_OSTREL_MENU_CONTROL", L"IDS_OSTREL_MENU_TOOL",
                             L"IDS_OSTREL_MENU_HELPITEM"};
    const Titles languages[] = {
        {"zh-cn", {L"文件(&F)", L"视图(&V)", L"编辑(&E)", L"项目(&D)", L"控制(&C)", L"工具(&T)", L"帮助(&H)"}},
        {"en-us", {L"File(&F)", L"View(&V)", L"Edit(&E)", L"Project(&D)", L"Control(&C)", L"Tool(&T)", L"Help(&H)"}},
    };
    for (const Titles& titles : languages) {
        SCOPED_TRACE(titles.language);
        for (size_t i = 0; i < std::size(keys); ++i)
            language.texts[keys[i]] = titles.texts[i];
        Build();
        frame->resize(kCompactWidth, 390);
        QCoreApplication::processEvents();
        const FrameSkin& skin = frame->SkinView()->Skin();
        ASSERT_EQ(skin.menuBarItems.size(), std::size(keys));
        const int W = frame->width();
        // The premise: laid out in one row, the titles reach under the caption buttons.
        const MenuBarItem& help = skin.menuBarItems.back();
        ASSERT_GT(help.x + help.cx, W - 71) << "the titles would fit anyway";

        const QImage shown = Shown();
        struct Button {
            const char* name;
            const SkinButton& button;
            int x;
        };
        for (const Button& b : {Button{"minimise", skin.minimizeButton, W - 71},
                                Button{"maximise", skin.maximizeButton, W - 50},
                                Button{"close", skin.closeButton, W - 29}}) {
            SCOPED_TRACE(b.name);
            for (const QPoint at : {QPoint(3, 3), QPoint(8, 8), QPoint(13, 12)})
                EXPECT_EQ(shown.pixel(b.x + at.x(), 4 + at.y()), b.button.CurrentImage()->pixel(at))
                    << at.x() << "," << at.y();
        }

        // A click on minimise minimises and opens no menu.
        const QPoint minimise(W - 71 + 8, 4 + 8);
        SendMouse(QEvent::MouseMove, minimise, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(frame->SkinView()->Mouse().HotButton(), ID_MINIMIZE);
        SendMouse(QEvent::MouseButtonPress, minimise, Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, minimise, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame->windowState() & Qt::WindowMinimized);
        for (const QMenu* menu : frame->findChildren<QMenu*>())
            EXPECT_FALSE(menu->isVisible()) << "a drop-down opened";
        frame->setWindowState(Qt::WindowNoState);

        // Wide enough, every title is shown and opens its drop-down.
        frame->resize(900, 390);
        QCoreApplication::processEvents();
        const QPoint onHelp(help.x + help.cx / 2, help.y + help.cy / 2);
        SendMouse(QEvent::MouseMove, onHelp, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(frame->SkinView()->Mouse().HotButton(), kFirstMenuTitleId + 6);
    }
}

// With no solution open the client area shows the skin's background with its logo
// caption in the middle; an open solution's editor covers it (the frame leaves its
// place black); after Close solution the background and caption are back.
TEST_F(MainFrameSkinTest, ClosingTheSolutionShowsTheClientLogoAgain)
{
    const auto show = [this](QSize size) {
        frame->resize(size);
        QCoreApplication::processEvents();
    };
    const auto captionPixels = [this] {
        const QImage shown = Shown();
        int white = 0;
        for (int y = 180; y < 300; ++y)
            for (int x = 170; x < 490; ++x)
                white += SameColour(shown.pixel(x, y), 255, 255, 255);
        return white;
    };
    const auto background = [this] { return Shown().pixel(10, 70); };
    show({660, 480});
    EXPECT_TRUE(SameColour(background(), 255, 0, 0)) << std::hex << background();
    const int caption = captionPixels();
    EXPECT_GT(caption, 100) << "the caption is drawn in the middle of the client area";

    frame->RunCommand(menu::kFirstRecentFile, 0);
    ASSERT_TRUE(core->ShowLayout()) << "the solution is open";
    // The frame is painted anew while the editor is shown (as when the player starts
    // with a solution).
    show({640, 480});
    show({660, 480});
    EXPECT_TRUE(SameColour(background(), 0, 0, 0)) << std::hex << background();
    EXPECT_EQ(captionPixels(), 0);

    editor.closeResult = 0;
    frame->RunCommand(ID_FILE_CLOSESOLUTION, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(core->ShowLayout());
    EXPECT_TRUE(SameColour(background(), 255, 0, 0)) << std::hex << background();
    EXPECT_EQ(captionPixels(), caption);
}

// At the default width, in every shipped language, every menu can be reached: a title
// that is drawn opens its drop-down, the titles without room are listed by the
// overflow button drawn after the last title, and Alt with a title's letter opens
// that title's drop-down whether or not its title is drawn.
TEST_F(MainFrameSkinTest, AtTheDefaultWidthEveryMenuIsReachableInEveryShippedLanguage)
{
    const auto openMenu = [this]() -> QMenu* {
        QCoreApplication::processEvents();
        for (QMenu* menu : frame->findChildren<QMenu*>())
            if (menu->isVisible() && !qobject_cast<QMenu*>(menu->parentWidget()))
                return menu;
        return nullptr;
    };
    const auto closeMenu = [this, &openMenu] {
        if (QMenu* menu = openMenu())
            menu->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto texts = [](const QMenu& menu) {
        QStringList seen;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                seen << action->text();
        return seen;
    };
    // How many pixels of a rectangle of the picture are drawn in the titles' grey.
    const auto ink = [](const QImage& shown, const QRect& rect) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += qRed(shown.pixel(x, y)) > 110;
        return count;
    };
    for (const char* code : {"zh-cn", "zh-tw", "en-us"}) {
        SCOPED_TRACE(code);
        for (const auto& [key, text] :
             testsupport::ReadLanguageFileTexts(OSTRELLE_DATA_DIR "/Ostrelle_" + std::string(code) + ".lang"))
            language.texts[key] = text;
        Build();
        frame->resize(kCompactWidth, 390);
        QCoreApplication::processEvents();
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        ASSERT_EQ(QApplication::activeWindow(), frame.get());
        const FrameSkin& skin = frame->SkinView()->Skin();
        const auto& dropDowns = frame->Menu().DropDowns();
        ASSERT_EQ(skin.menuBarItems.size(), 7u);
        const MenuBarFit fit = FitMenuBar(skin, frame->width(), frame->height());
        const QImage shown = Shown();
        // The first entry of each drop-down, as its menu shows it.
        const auto firstEntry = [&dropDowns](size_t position) {
            return QString::fromStdWString(dropDowns[position].entries.front().text);
        };

        std::set<size_t> reached;
        for (size_t i = 0; i < fit.shown; ++i) {
            const MenuBarItem& title = skin.menuBarItems[i];
            const QRect rect(title.x, title.y, title.cx, title.cy);
            EXPECT_GT(ink(shown, rect), 10) << "title " << i << " is drawn";
            const QPoint on = rect.center();
            SendMouse(QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
            SendMouse(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
            QMenu* menu = openMenu();
            ASSERT_NE(menu, nullptr) << "title " << i << " opens nothing";
            EXPECT_EQ(texts(*menu).front(), firstEntry(i));
            SendMouse(QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
            closeMenu();
            reached.insert(i);
        }
        if (fit.shown < dropDowns.size()) {
            ASSERT_TRUE(fit.overflow) << "titles without room need the overflow button";
            EXPECT_LE(fit.overflowRect.right(), frame->width() - 71 - kMenuBarButtonGap) << "left of the caption buttons";
            EXPECT_GT(ink(shown, fit.overflowRect), 3) << "the overflow button is drawn";
            const QPoint on = fit.overflowRect.center();
            SendMouse(QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
            EXPECT_EQ(frame->SkinView()->Mouse().HotButton(), kMenuOverflowId);
            SendMouse(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
            QMenu* list = openMenu();
            ASSERT_NE(list, nullptr) << "the overflow button opens nothing";
            ASSERT_EQ(list->actions().size(), qsizetype(dropDowns.size() - fit.shown));
            for (size_t i = fit.shown; i < dropDowns.size(); ++i) {
                QAction* action = list->actions()[qsizetype(i - fit.shown)];
                EXPECT_EQ(action->text().toStdWString(), skin.menuBarItems[i].text);
                ASSERT_NE(action->menu(), nullptr);
                EXPECT_EQ(texts(*action->menu()).front(), firstEntry(i)) << "title " << i << " listed with its entries";
                reached.insert(i);
            }
            SendMouse(QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
            closeMenu();
        }
        EXPECT_EQ(reached.size(), dropDowns.size()) << "every menu is reachable";

        // Alt and each title's letter, the titles without room included.
        for (size_t i = 0; i < dropDowns.size(); ++i) {
            const QChar letter = MenuTitleMnemonic(dropDowns[i].text);
            ASSERT_FALSE(letter.isNull()) << "title " << i;
            QKeyEvent alt(QEvent::KeyPress, Qt::Key_A + (letter.unicode() - u'A'), Qt::AltModifier);
            QCoreApplication::sendEvent(frame->windowHandle(), &alt);
            QMenu* menu = openMenu();
            ASSERT_NE(menu, nullptr) << "Alt+" << char(letter.unicode()) << " opens nothing";
            EXPECT_EQ(texts(*menu).front(), firstEntry(i)) << "Alt+" << char(letter.unicode());
            closeMenu();
        }
    }
}

// The control bar's Play button follows the editor after the solution was closed and
// opened again (from the recent files): the editor's notifications of the opened
// solution enable it once more, as Control > Play is.
TEST_F(MainFrameSkinTest, PlayIsEnabledAgainWhenASolutionIsOpenedAfterClose)
{
    frame->resize(660, 480);
    const SkinButton& play = frame->SkinView()->Skin().playButton;
    // The notifications the editor sends once it has opened a solution.
    const auto openFromRecent = [this] {
        editor.hasSolution = true;
        frame->RunCommand(menu::kFirstRecentFile, 0);
        for (const int code : {16389, 16388, 16390, 16397, 16398, 16384, 16385, 16387, 16396})
            core->OnNotify(code, 0, 0);
        QCoreApplication::processEvents();
    };
    // What the button shows at its place in the painted frame.
    const auto shows = [this, &play](int state) {
        const QImage shown = Shown();
        const QPoint at = AnchoredPosition(play, frame->width(), frame->height(), frame->SkinView()->Skin().tabBar);
        const QImage& look = play.stateImages[static_cast<size_t>(state)];
        for (const QPoint p : {QPoint(play.cx / 2, play.cy / 2), QPoint(8, play.cy / 2), QPoint(play.cx / 2, 8)})
            if (shown.pixel(at + p) != look.pixel(p))
                return false;
        return true;
    };
    editor.canPlay = true;
    openFromRecent();
    ASSERT_EQ(play.state, SKIN_NORMAL);
    EXPECT_TRUE(shows(SKIN_NORMAL));

    editor.closeResult = 0;
    frame->RunCommand(ID_FILE_CLOSESOLUTION, 0);
    editor.hasSolution = false;
    QCoreApplication::processEvents();
    ASSERT_EQ(play.state, SKIN_DISABLED) << "closing disables Play";
    EXPECT_TRUE(shows(SKIN_DISABLED));

    openFromRecent();
    EXPECT_EQ(play.state, SKIN_NORMAL) << "opened again, Play is enabled again";
    EXPECT_TRUE(shows(SKIN_NORMAL));
    EXPECT_EQ(frame->ButtonState(FrameButton::Play), 1);
}
