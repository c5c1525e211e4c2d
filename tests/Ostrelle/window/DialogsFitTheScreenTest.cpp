// Every dialog of the player fits a 1280 x 720 screen (the test program's only
// screen) in every shipped language, as the player shows it (its dialogs fitted to the
// screen as the main frame has them): the whole window and the room its frame takes
// lie on the screen, and every button the user may need is on the window or in a part
// that scrolls. The quick-setting dialog keeps its buttons below the page that
// scrolls; a clock's page is taller than such a screen.

#include "ModelTestEnvironment.h"
#include "screen_control/ScreenControlSupport.h"
#include "support/LanguageFileTexts.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "Dunmoray/views/NewScreenSolution.h"
#include "Dunmoray/views/PlaySettingDlg.h"
#include "Dunmoray/views/TextNotifyMangerDlg.h"
#include "Ebbrel/QuickSettingDlg.h"
#include "Ostrelle/screen_control/ACScreenPlanSettingDlg.h"
#include "Ostrelle/screen_control/ColorTemperatureParameterConfigDlg.h"
#include "Ostrelle/screen_control/DisconnectDisplaySettingDlg.h"
#include "Ostrelle/screen_control/GlobalACScreenDlg.h"
#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"
#include "Ostrelle/screen_control/GlobalBPVSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"
#include "Ostrelle/screen_control/LUMAddjustCtrl.h"
#include "Ostrelle/screen_control/TimerLUMConfigDlg.h"
#include "Ostrelle/settings/MainFrmSettingDlg.h"
#include "Ostrelle/settings/PasswordDialog.h"
#include "Ostrelle/window/AboutBox.h"
#include "Ostrelle/window/FramePrompts.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "common/editors/ClockDialogs.h"
#include "common/editors/EditTextDlg.h"
#include "common/editors/InsertPlayerTimeDlg.h"
#include "common/editors/LineTXTEditDlg.h"
#include "common/editors/MusicListDlg.h"
#include "common/editors/TimingSettingDlg.h"
#include "common/widgets/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace ostrelle;

// Shows the dialogs on an offscreen screen and compares their rectangles with it. main describes
// that screen in a file before the application object exists; the fixture then loads the texts of
// one language and installs the fitting, and the tests build dialogs from models, recorded
// services and files in the environment's folder. ExpectFits is the shared check and uses Scrolls
// to excuse buttons that may lie outside the window for the moment. This size goes into the screen
// description and is asserted again in ExpectFits, so both sides use one value.
const QSize kScreen(1280, 720);

// The texts of the player's modules in one language, as the language service gives them.
void LoadTexts(FakeLanguageService& language, const std::string& suffix)
{
    // For module Ostrelle and suffix en-us the path ends in Modules/Ostrelle/Ostrelle_en-us.lang.
    // Texts are stored under module and key together, so the same key in two modules keeps two
    // texts.
    for (const char* module : {"Ebbrel", "Silvaro", "Ostrelle", "Dunmoray"}) {
        const std::string path = std::string(LEDSUITE_SHIPPED_PLAYER_DATA) + "/Modules/" + module + "/" + module + "_" +
                                 suffix + ".lang";
        const std::wstring name = QString::fromLatin1(module).toStdWString();
        for (const auto& [key, text] : testsupport::ReadLanguageFileTexts(path)) {
            language.moduleTexts[{name, key}] = text;
            // The map without module names takes this module's texts alone; a like-named key of
            // another module cannot replace them there.
            if (name == L"Dunmoray")
                language.texts[key] = text;
        }
    }
}

// Whether `widget` lies in the part of a scroll area that scrolls.
bool Scrolls(const QWidget* widget, const QWidget* window)
{
    // Climbs from the widget's parent and stops at the window, so a scroll area around the window
    // itself does not count. The test is for the viewport because scrolled contents are its
    // descendants, while the scroll bars belong to the area but not to the viewport.
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()))
            if (area->viewport() == up)
                return true;
    // No viewport lies between the widget and the window, so the widget keeps its place when
    // something scrolls.
    return false;
}

// The parameter is the language suffix of the text files. A new fixture is built for each test and
// language, so texts of one language do not stay behind for the next.
class DialogsFitTheScreen : public ::testing::TestWithParam<const char*> {
protected:
    DialogsFitTheScreen()
    {
        // Settings, texts and fitting are all in place before a test body makes its first dialog,
        // so a dialog may read its texts as early as its constructor.
        environment.UseShippedSystemSettings();
        LoadTexts(environment.Language(), GetParam());
        widgets::FitDialogsToScreen(fitting);  // as the main frame has it
    }

    // The language texts of module Ostrelle, for its screen dialogs.
    ScreenDialogServices ScreenServices()
    {
        // Takes the recorder's services over the null pipes and replaces just the text lookup. The
        // new lookup holds a pointer to the fixture, so the services must not be used after the
        // test has ended.
        ScreenDialogServices services = recorder.Services(pipes);
        services.text = [this](const wchar_t* key) {
            // find is used instead of the index operator, so asking for an unknown key gives an
            // empty text and adds no entry to the map.
            const auto found = environment.Language().moduleTexts.find({L"Ostrelle", key});
            return found != environment.Language().moduleTexts.end() ? found->second : std::wstring();
        };
        return services;
    }
    editors::TextLookup EditorTexts()
    {
        // The common editors get their texts from module Silvaro, by the same lookup as above: an
        // unknown key gives an empty text, and the function must not outlive the fixture.
        return [this](const wchar_t* key) {
            const auto found = environment.Language().moduleTexts.find({L"Silvaro", key});
            return found != environment.Language().moduleTexts.end() ? found->second : std::wstring();
        };
    }
    std::vector<DeviceStatusEntry> Devices() const
    {
        DeviceStatusEntry entry;
        entry.id = {0, 1, 2, 3, 4, 5, 6, 0};
        entry.brightness = {128, 128, 128};
        DeviceStatusEntry other = entry;
        // The copy starts with the same id; changing its byte 6 from 6 to 7 makes it a second
        // device, so the dialogs are built with a list of two different ones.
        other.id[6] = 7;
        return {entry, other};
    }

    // Shows the dialog as the player shows it and checks what the user can reach.
    static void ExpectFits(QWidget& dialog, const std::string& name)
    {
        // Adds the dialog's name to each failure below, whose own messages do not say which dialog
        // was shown.
        SCOPED_TRACE(name);
        dialog.show();
        // Layout requests are posted events, so the geometry is read only after they have been
        // handled.
        QCoreApplication::processEvents();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // With another screen size the checks below would prove nothing. A failed ASSERT leaves
        // this function but not the calling test, which goes on with its next dialog.
        ASSERT_EQ(screen.size(), kScreen);
        // geometry() leaves out the window frame, so the reserve is added on all sides. A window
        // at y 0 would therefore fail if the reserve has any height at the top, even when its own
        // contents fit.
        const QRect frame = dialog.geometry().marginsAdded(widgets::kFrameReserve);
        EXPECT_TRUE(screen.contains(frame)) << "the window with its frame at " << frame.x() << "," << frame.y() << " is "
                                            << frame.width() << " x " << frame.height();
        // The search goes through all levels of children, so buttons inside nested pages and
        // groups are found too.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // isVisibleTo leaves out buttons that stay hidden although the dialog is shown, such
            // as those on a page not selected. A button that scrolls may lie outside the window at
            // the present scroll position and still be reached.
            if (!button->isVisibleTo(&dialog) || Scrolls(button, &dialog))
                continue;
            // A widget's position is relative to its direct parent, so it is mapped to the dialog
            // before the comparison. The whole button has to be inside, not just a corner of it.
            const QRect place(button->mapTo(&dialog, QPoint(0, 0)), button->size());
            EXPECT_TRUE(dialog.rect().contains(place))
                << "button \"" << button->text().toStdString() << "\" at " << place.x() << "," << place.y()
                << " lies off the window of " << dialog.width() << " x " << dialog.height();
        }
        // Leaves the dialog ready to be shown again, as the options dialog is for its second page.
        // Callers that look at visibility afterwards have to use isVisibleTo.
        dialog.hide();
    }

    QObject fitting;
    ModelTestEnvironment environment;
    screentest::Recorder recorder;
    screentest::NullPipes pipes;
    CMessageBoxPrompts prompts;
};

TEST_P(DialogsFitTheScreen, TheQuickSettingDialogOfEveryKind)
{
    CScreenPropertyImpl screen;
    CProgramPropertyImpl program;
    CProgramWndPropertyImpl window;
    CTextPropertyImpl text;
    CFlashPropertyImpl flash;
    COfficePropertyImpl word(OFFICE_WORD), sheet(OFFICE_EXCEL), slides(OFFICE_POWERPOINT);
    sheet.SetDocumentType(OFFICE_EXCEL);
    slides.SetDocumentType(OFFICE_POWERPOINT);
    CMediaPropertyImpl media;
    CPicturePropertyImpl picture;
    CVideoInputPropertyImpl input;
    CLineTXTPropertyImpl line;
    CDateTimePropertyImpl clock;
    CCalTimePropertyImpl countdown;
    // Holds plain pointers to the objects above, which live until the end of the test and so
    // outlast each dialog made in the loop.
    const std::pair<const char*, IProperty*> kinds[] = {
        {"screen", &screen}, {"programme", &program},     {"programme window", &window}, {"text", &text},
        {"Flash", &flash},   {"Word", &word},             {"Excel", &sheet},             {"PowerPoint", &slides},
        {"media", &media},   {"picture", &picture},       {"video input", &input},       {"single-line text", &line},
        {"clock", &clock},   {"countdown", &countdown},
    };
    for (const auto& [name, object] : kinds) {
        // A new dialog for each kind, given its object before Build; its page is asked for after
        // both.
        ebbrel::CQuickSettingDlg dialog;
        dialog.SetProperty(object);
        dialog.Build();
        // Ends the test here, because the page is dereferenced further down.
        ASSERT_NE(dialog.Page(), nullptr) << name;
        ExpectFits(dialog, std::string("quick settings of a ") + name);
        // The buttons stay on the window, below the page; a page that the window
        // cannot show whole scrolls in its place.
        const QRect exit(dialog.ExitButton()->mapTo(&dialog, QPoint(0, 0)), dialog.ExitButton()->size());
        // ExpectFits skips buttons that scroll and would accept an exit button inside the page.
        // This check and the next one hold it to the fixed part of the window.
        EXPECT_TRUE(dialog.rect().contains(exit)) << name;
        EXPECT_FALSE(Scrolls(dialog.ExitButton(), &dialog)) << name;
        QScrollArea* area = dialog.PageArea();
        // Compares the height the page needs with the height it gets: a page needing 900 in a
        // viewport of 600 must have a scroll bar, one needing 500 need not.
        if (dialog.Page()->minimumSizeHint().height() > area->viewport()->height()) {
            // The dialog is hidden again by now, so isVisible would be false whatever the bar
            // does.
            EXPECT_TRUE(area->verticalScrollBar()->isVisibleTo(&dialog)) << name;
            // A maximum of 0 would mean a bar that is shown but has nowhere to scroll to.
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << name;
        }
    }
}

TEST_P(DialogsFitTheScreen, ThePropertyPanelsEditors)
{
    CTextPropertyImpl text;
    CLineTXTPropertyImpl line;
    CProgramPropertyImpl program;
    CDateTimePropertyImpl clock;
    CCalTimePropertyImpl countdown;
    // Functions instead of finished dialogs: each dialog is made in its turn and destroyed before
    // the next, so one window at a time is on the screen. They capture by reference, so the models
    // must stay declared before this table.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        {"rich-text editor", [&] { return std::make_unique<editors::CEditTextDlg>(text, EditorTexts()); }},
        {"single-line text editor", [&] { return std::make_unique<editors::CLineTXTEditDlg>(line, EditorTexts()); }},
        {"timed tasks", [&] { return std::make_unique<editors::CTimingSetting>(program, EditorTexts()); }},
        {"insert time", [&] { return std::make_unique<editors::CInsertPlayerTimeDlg>(program, EditorTexts()); }},
        {"background music", [&] { return std::make_unique<editors::CMusicListDlg>(program, EditorTexts()); }},
        {"time difference", [&] { return std::make_unique<editors::CTimedifferentSetting>(clock, EditorTexts()); }},
        {"arrival time", [&] { return std::make_unique<editors::CSetArriveTimeDlg>(countdown, EditorTexts()); }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog = make();
        ExpectFits(*dialog, name);
    }
}

TEST_P(DialogsFitTheScreen, TheScreenControlAndFrameDialogs)
{
    // Some dialogs work on the same file in this folder: t.tl for brightness and timed brightness,
    // config.ct for brightness and the colour temperatures, AC.xml for screen power and the power
    // plan.
    const std::filesystem::path folder = environment.Folder();
    // ScreenServices and Devices are called inside the functions, so each dialog receives services
    // and a device list made for it.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        {"brightness",
         [&] {
             return std::make_unique<CGlobalAdjustLUMDlg>(ScreenServices(), Devices(),
                                                          CGlobalAdjustLUMDlg::Files{folder / "config.ct", folder / "t.tl"});
         }},
        {"brightness adjust panel", [&] { return std::make_unique<CLUMAddjustCtrl>(ScreenServices()); }},
        {"timed brightness", [&] { return std::make_unique<CTimerLUMConfigDlg>(ScreenServices(), folder / "t.tl"); }},
        {"colour temperatures",
         [&] { return std::make_unique<CColorTemperatureParameterConfigDlg>(ScreenServices(), folder / "config.ct"); }},
        {"screen power", [&] { return std::make_unique<CGlobalACScreenDlg>(ScreenServices(), Devices(), folder / "AC.xml"); }},
        {"power plan", [&] { return std::make_unique<CACScreenPlanSettingDlg>(ScreenServices(), folder / "AC.xml"); }},
        {"offsets", [&] { return std::make_unique<CGlobalScreenOffsetDlg>(ScreenServices(), Devices()); }},
        {"driver files",
         [&] { return std::make_unique<CGlobalScreenDriverSettingDlg>(ScreenServices(), Devices(), folder / "d.xml"); }},
        {"correction", [&] { return std::make_unique<CGlobalBPVSettingDlg>(ScreenServices(), Devices()); }},
        {"break-line display", [&] { return std::make_unique<CDisconnectDisplaySettingDlg>(ScreenServices(), Devices()); }},
        {"new solution", [&] { return std::make_unique<dunmoray::CNewScreenSolution>(); }},
        {"text notifications", [&] { return std::make_unique<dunmoray::CTextNotifyMangerDlg>(nullptr, dunmoray::ScreenNotifyControl{}); }},
        {"password", [&] { return std::make_unique<Passwordauthentication>(prompts); }},
        {"about", [&] { return std::make_unique<CZVVelmoraAbout>(QString::fromStdString(folder.string() + "/")); }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog = make();
        ExpectFits(*dialog, name);
        // A window without a title of its own is named after the program by the window
        // manager (the new-solution dialog takes its texts when it is run).
        if (std::string(name) != "new solution") {
            // Trimmed first, so a title made of spaces counts as missing.
            EXPECT_FALSE(dialog->windowTitle().trimmed().isEmpty()) << name << " has no title";
        }
    }

    // Tools > Options: the settings dialog with the player's own pages.
    dunmoray::CPlaySettingDlg play;
    CMainFrmSettingDlg frame(nullptr, prompts);
    idrenne::SettingsDialog options({&frame, &play});
    ExpectFits(options, "options");
    // Rows count from 0, so this selects the second page. The change is made while the dialog is
    // hidden; the next call shows it again and checks the buttons then visible.
    options.TitleList()->setCurrentRow(1);
    ExpectFits(options, "options, second page");
}

// A dialog laid out taller and wider than the screen: its contents scroll, its
// window fits, the buttons are reached by scrolling; one placed off the screen by
// its owner is moved onto it.
TEST_P(DialogsFitTheScreen, ADialogLargerThanTheScreenScrolls)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tall = new QWidget;
    // Above 1280 x 720 in both directions, and a minimum size, so the layout cannot shrink it to
    // fit and scrolling is the one way left.
    tall->setMinimumSize(1500, 1000);
    layout->addWidget(tall);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(ok);
    // From here 380 x 220 of the screen remain to the right and below, so limiting the size to the
    // screen is not enough; the window must also be moved.
    dialog.move(900, 500);
    ExpectFits(dialog, "a dialog of 1500 x 1000");
    // The button was put straight into the dialog's own layout, so finding it under a viewport
    // shows that the contents were moved into a scroll area when the dialog was shown.
    EXPECT_TRUE(Scrolls(ok, &dialog)) << "its button is reached by scrolling";
    EXPECT_TRUE(Scrolls(tall, &dialog));
    // The fitting already ran when ExpectFits showed the dialog, so a direct call has nothing left
    // to do and answers false.
    EXPECT_FALSE(widgets::FitToScreen(dialog)) << "fitted once: shown again, it is not wrapped again";
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogsFitTheScreen, ::testing::Values("en-us", "zh-cn", "zh-tw"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest does not accept a hyphen in the name of a parameterised
                             // test, so "zh-cn" becomes "zhcn". The results must stay different
                             // from each other.
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace

// One screen of 1280 x 720 on the offscreen platform.
int main(int argc, char** argv)
{
    // The process id keeps two runs at the same time from writing and removing each other's file.
    const QString config = QDir::temp().filePath(QStringLiteral("ledsuite-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    // 2 is told apart from the 1 that RUN_ALL_TESTS returns for failed tests: here no test has
    // run.
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    // Width and height come from kScreen. The fixed logical DPI keeps fonts given in points at the
    // same pixel size, on which the dialogs' sizes depend.
    file.write(QStringLiteral(R"({"screens":[{"name":"fit","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                   .arg(kScreen.width())
                   .arg(kScreen.height())
                   .toUtf8());
    // Writes out what is still buffered; the platform plugin reads the file by its name.
    file.close();
    // The platform is chosen while QApplication is constructed, so the variable must be set before
    // that line.
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toUtf8());
    QApplication app(argc, argv);
    // The screen exists once the application object does, so the description is no longer needed
    // and does not stay in the temporary folder.
    file.remove();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
