// The setup programs' windows and start-up, driven offscreen.

#include "InstallPages.h"
#include "InstallStartup.h"
#include "InstallWizard.h"
#include "LanguageDialog.h"
#include "SetupCommon/ArchiveExtractor.h"
#include "SetupCommon/DesktopEntries.h"
#include "SetupCommon/InstallRecord.h"
#include "SetupCommon/RunInfoLanguage.h"
#include "SetupCommon/UninstallCommandLine.h"
#include "SetupCommon/ui/LevelStatic.h"
#include "TestArchive.h"
#include "UninstallLauncher.h"
#include "UninstallStartup.h"
#include "UninstallWizard.h"
#include "support/ProgramIconCheck.h"
#include "platform/NamedLock.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace setup;

namespace {

// Gives the file's bytes unchanged; the empty braces are the end-of-stream iterator. A file that
// cannot be opened gives an empty string and no error, so a comparison with expected content is
// what shows it missing.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Next until the wizard shows `page` (or Next leads no further).
void NextTo(InstallWizard& wizard, int page)
{
    // Comparing with < relies on the page constants rising in the order the pages are shown. A
    // disabled Next ignores click(), so without the limit of five the loop would never end on a
    // page that refuses to go on. Callers check the page they reached.
    for (int clicks = 0; wizard.CurrentPage() < page && clicks < 5; ++clicks)
        wizard.nextButton()->click();
}

// Gives each test a scratch folder of its own, with the record, menu, desktop and lock folders
// inside it, so nothing of the real user's is touched. The tests build a ZIP with Payload, hand it
// to a wizard or to ArchiveExtractor, and then look at the files left under root(). The texts are
// the installer's in English; tests that change the language or need the uninstaller's make their
// own SetupTexts.
class SetupPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texts are read before a string table is loaded from them. A failed ASSERT in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(texts.Read());
        ASSERT_TRUE(texts.LoadStringTable(146));  // English
        // Just the lock folder is created here. The applications folder stays absent, because the
        // damaged payload test takes its absence as proof that no menu entry was written.
        places = {root() / "config", root() / "applications", root() / "Desktop", root() / "locks"};
        fs::create_directories(places.lockFolder);
    }
    fs::path root() const { return scratch.path().toStdString(); }
    // Two levels deep and with a blank in the name, so paths that are not quoted or are split at
    // blanks show up. An entry "../evil.txt" would land in the "Pymor" folder above it.
    fs::path target() const { return root() / "Pymor" / "Quib Player6.0"; }
    // Builds the installation package as a ZIP in memory, with the extra entries after the
    // standard ones. The run-info files are shipped with _zh-cn active, so finding _en-us in them
    // after an English installation proves that they were rewritten.
    QByteArray Payload(std::vector<TestEntry> extra = {})
    {
        std::vector<TestEntry> entries = {
            {"player/Startup", "#!/bin/sh\n", 0100755},
            {"player/runinfo.ini", "[language]\r\nactive=_zh-cn\r\n"},
            {"player/userdata/UserSetting.xml", "<OrvaneDoc/>"},
            {"controller/runinfo.ini", "[language]\r\nactive=_zh-cn\r\n"},
            {"design/runinfo.ini", "[language]\r\nactive=_zh-cn\r\n"},
            {"Brastel", "x", 0100755},
            {"UnInstall", "x", 0100755},
        };
        // The payload's icons are the package's hicolor tree: the entries name two.
        for (const char* name : {"ledsuite-player", "ledsuite-setup"}) {
            const std::string icon = std::string("256x256/apps/") + name + ".png";
            // The real icon goes into the package, since the icon test later draws the installed
            // file and checks its colour.
            entries.push_back({"icons/hicolor/" + icon, Read(fs::path(LEDSUITE_ICON_FOLDER) / icon)});
        }
        for (const char* language : {"zh-cn", "zh-tw", "en-us"}) {
            const std::string name = std::string("Licence_") + language + ".txt";
            entries.push_back({"licence/" + name, Read(fs::path(LEDSUITE_LICENCE_FOLDER) / name)});
        }
        entries.insert(entries.end(), extra.begin(), extra.end());
        return QByteArray::fromStdString(BuildZip(root(), entries));
    }
    // The record's file is found from the same two folder names that make up target(), so a change
    // to one must be made in the other.
    fs::path RecordFile() const { return InstallRecord::File(places.recordFolder, "Pymor", "Quib Player6.0"); }
    // Next through the pages up to the finish page, the installation done.
    static void RunToFinish(InstallWizard& wizard)
    {
        // The spy is made before the click that starts the installation. wait() runs the event
        // loop and counts a signal that arrives during the wait, for 20 seconds at most.
        QSignalSpy ended(&wizard, &InstallWizard::installEnded);
        NextTo(wizard, InstallWizard::kProgressPage);
        ASSERT_TRUE(ended.wait(20000));
        // The signal carries the success flag first and the message second; the message is printed
        // when the flag is false.
        ASSERT_TRUE(ended.at(0).at(0).toBool()) << ended.at(0).at(1).toString().toStdString();
        ASSERT_EQ(wizard.CurrentPage(), InstallWizard::kFinishPage);
    }

    // Declared first, so it is destroyed after the other members, and the folder with all its
    // files goes last.
    QTemporaryDir scratch;
    SetupTexts texts{":/install"};
    SetupPlaces places;
};

// Walks the pages by hand instead of with RunToFinish, because the state of the buttons is checked
// at each step. The package carries one entry that points out of the folder: the installation must
// still succeed, leave that entry out and name it on the finish page.
TEST_F(SetupPrograms, InstallWizardRunsThroughItsPagesAndRegistersTheInstallation)
{
    InstallWizard wizard(texts, places, Payload({{"../evil.txt", "x"}}), QString::fromStdString(target().string()));
    QStringList started;
    // Takes the place of starting the installed program. Returning true reports a successful
    // start, and the list shows at the end that exactly one program was started.
    wizard.setStartProgram([&](const QString& p) { started << p; return true; });
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "Installation");
    EXPECT_FALSE(wizard.previousButton()->isVisible());
    EXPECT_TRUE(wizard.nextButton()->isEnabled());
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.CurrentPage(), InstallWizard::kLicencePage);
    EXPECT_TRUE(wizard.licencePage()->licence->toPlainText().contains("LicenseRef-ledsuite"));
    EXPECT_TRUE(wizard.nextButton()->isEnabled()) << "the licence asks nothing";
    EXPECT_TRUE(wizard.previousButton()->isEnabled());
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.CurrentPage(), InstallWizard::kFolderPage);

    // Unusable folders keep Next off and say why.
    struct Case {
        std::string folder;
        const char* says;
    } refused[] = {{"/usr", "system folder"}, {"/home/someone", "home folder"}, {"", "No folder"}, {"x/y", "absolute"}};
    // Setting the text is enough to have the folder checked: the reason and the Next button are
    // read straight after it, without running the event loop.
    for (const auto& c : refused) {
        wizard.choosePathPage()->edit->setText(QString::fromStdString(c.folder));
        EXPECT_FALSE(wizard.nextButton()->isEnabled()) << c.folder;
        EXPECT_TRUE(wizard.choosePathPage()->reason->text().contains(c.says)) << c.folder;
    }
    // Previous keeps the folder text.
    wizard.choosePathPage()->edit->setText(QString::fromStdString(target().string()));
    // Goes back two pages and forward again, so the folder page is left and entered anew before
    // its text is compared.
    wizard.previousButton()->click();
    EXPECT_EQ(wizard.CurrentPage(), InstallWizard::kLicencePage);
    wizard.previousButton()->click();
    EXPECT_EQ(wizard.CurrentPage(), InstallWizard::kWelcomePage);
    NextTo(wizard, InstallWizard::kFolderPage);
    EXPECT_EQ(wizard.choosePathPage()->folder(), QString::fromStdString(target().string()));
    EXPECT_EQ(wizard.choosePathPage()->FolderBelow("/data/apps"), "/data/apps/Pymor/Quib Player6.0");
    // A trailing slash in the chosen folder must not lead to a double slash in the result.
    EXPECT_EQ(wizard.choosePathPage()->FolderBelow("/data/"), "/data/Pymor/Quib Player6.0");

    QSignalSpy ended(&wizard, &InstallWizard::installEnded);
    wizard.nextButton()->click();
    EXPECT_EQ(wizard.CurrentPage(), InstallWizard::kProgressPage);
    // Read right after the click, before the event loop runs again: from the first moment of the
    // installation the user can neither go on, go back nor cancel.
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    EXPECT_FALSE(wizard.cancelButton()->isEnabled());
    EXPECT_FALSE(wizard.previousButton()->isEnabled());
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_TRUE(ended.at(0).at(0).toBool()) << ended.at(0).at(1).toString().toStdString();
    EXPECT_EQ(wizard.CurrentPage(), InstallWizard::kFinishPage);
    EXPECT_EQ(wizard.nextButton()->text(), "Complete");
    EXPECT_FALSE(wizard.cancelButton()->isEnabled());
    EXPECT_TRUE(wizard.finishPage()->text->text().contains("Left out of the package: ../evil.txt"));
    // "../evil.txt" seen from target() is this path, one folder up. It is checked on disk as well,
    // since the message on the finish page alone would not prove that nothing was written.
    EXPECT_FALSE(fs::exists(target().parent_path() / "evil.txt"));
    EXPECT_TRUE(fs::exists(places.applicationsFolder / "pymor-quib-player6-0-player.desktop"));
    EXPECT_FALSE(fs::exists(RecordFile())) << "the record is written by Complete only";

    // Next now reads "Complete". This click writes the record and starts the program, so both are
    // checked after it.
    wizard.nextButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    InstallRecord record;
    ASSERT_TRUE(record.Read(RecordFile()));
    EXPECT_EQ(record.installPath, target().string());
    EXPECT_EQ(record.programPath, (target() / "player/Startup").string());
    EXPECT_EQ(record.uninstallPath, (target() / "Brastel").string());
    for (const auto& file : RunInfoFiles(target()))
        EXPECT_NE(Read(file).find("active=_en-us"), std::string::npos) << file;
    // The list holds one path, the same as the record's programPath; a second start or another
    // program would make the lists differ.
    EXPECT_EQ(started, QStringList{QString::fromStdString((target() / "player/Startup").string())});
}

// The finish page's readme option is ticked and never shown: Complete opens the readme
// of the language chosen, and only when the installation holds it.
TEST_F(SetupPrograms, CompleteOpensTheReadmeOfTheChosenLanguageWhenThereIsOne)
{
    // The readmes are added to the package, and the wizard runs in English. The second case has a
    // Chinese readme alone and opens nothing: there is no falling back to another language.
    struct Case {
        const char* what;
        std::vector<TestEntry> readmes;
        bool opened;
    } cases[] = {
        {"the English readme", {{"Readme_en-us.txt", "new"}, {"Readme_zh-cn.txt", "new"}}, true},
        {"another language's readme only", {{"Readme_zh-cn.txt", "new"}}, false},
        {"no readme", {}, false},
    };
    for (const auto& c : cases) {
        // Without this the Readme_en-us.txt installed by the first case would still lie there in
        // the second, which expects that none is opened.
        fs::remove_all(target());
        InstallWizard wizard(texts, places, Payload(c.readmes), QString::fromStdString(target().string()));
        QStringList opened;
        // Records the file instead of opening it in a viewer on the machine that runs the tests.
        wizard.setOpenFile([&](const QString& file) { opened << file; });
        wizard.setStartProgram([](const QString&) { return true; });
        wizard.show();
        RunToFinish(wizard);
        EXPECT_FALSE(wizard.finishPage()->readme->isVisible()) << c.what;
        EXPECT_TRUE(wizard.finishPage()->readme->isChecked()) << c.what;
        EXPECT_EQ(wizard.finishPage()->readme->text(), "Show version new features and changes") << c.what;
        wizard.nextButton()->click();
        EXPECT_EQ(wizard.result(), QDialog::Accepted) << c.what;
        const QStringList expected =
            c.opened ? QStringList{QString::fromStdString((target() / "Readme_en-us.txt").string())} : QStringList{};
        EXPECT_EQ(opened, expected) << c.what;
    }
}

// What the wizard's pictures show where a user sees them: the side picture's dark blue
// ground at its top left and its screen of lit dots; the banner's ground at its left
// and its lit dots at its right.
struct PictureCheck {
    // Compares channel by channel. With the tolerance of 8 an expected red of 12 accepts 4 to 20,
    // and one channel outside its range is enough to fail.
    static bool Near(QColor a, QColor b, int tolerance = 8)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    // Pixels of a lit dot (bright and saturated) in an area.
    static int LitPixels(const QImage& image, QRect area)
    {
        int lit = 0;
        // Cut to the image, because pixelColor must not be asked for a point outside it. When
        // nothing is left, right lies below left and the loops do not run, so the count is 0.
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 1 or 0. The ground (12, 35, 63) is saturated, about 0.81,
                // but its value is 63/255, about 0.25, so it does not count. White has full value
                // but no saturation, so white paper does not count either.
                lit += c.hsvSaturationF() > 0.4 && c.valueF() > 0.7;
            }
        return lit;
    }
    // Expects the page grabbed with the picture at its left edge, as the positions are fixed
    // pixels from the top left corner. Moving or scaling the picture means changing these numbers.
    static void SidePicture(const QImage& page, const char* what)
    {
        EXPECT_TRUE(Near(page.pixelColor(8, 8), QColor(12, 35, 63))) << what << ": " << page.pixelColor(8, 8).name().toStdString();
        // The area has 118 x 66 = 7788 pixels, so a little over a quarter of them must be lit. The
        // dark gaps between the dots leave the rest.
        EXPECT_GT(LitPixels(page, QRect(24, 156, 118, 66)), 2000) << what << ": the screen of lit dots";
        EXPECT_EQ(LitPixels(page, QRect(0, 0, 166, 140)), 0) << what << ": no lit dot above the screen";
    }
    // Measures in shares of the page's width, unlike SidePicture, so it fits pages of different
    // widths. For a page 600 wide, lit dots are expected from x = 400 to 599 and forbidden from 0
    // to 299; the strip between is not checked.
    static void Banner(const QImage& page, const char* what)
    {
        EXPECT_TRUE(Near(page.pixelColor(6, 30), QColor(12, 34, 62))) << what << ": " << page.pixelColor(6, 30).name().toStdString();
        const int w = page.width();
        EXPECT_GT(LitPixels(page, QRect(w * 2 / 3, 0, w / 3, 60)), 1000) << what << ": lit dots at the right";
        EXPECT_EQ(LitPixels(page, QRect(0, 0, w / 2, 60)), 0) << what << ": the left half is ground only";
    }
};

// The road of a user who picks a language: the language dialog, then the wizard's
// welcome page with its side picture and its title beside it, the licence page with
// the banner and the licence of that language shown, and the finish page.
TEST_F(SetupPrograms, TheWizardShowsItsPicturesAndTheLicenceOfTheLanguageChosen)
{
    // item is the row in the language dialog, and suffix is the language that row must select. The
    // other two are texts the licence page must show in that language.
    struct Case {
        int item;
        const char* suffix;
        const char* firstLine;
        const char* title;
    } cases[] = {
        {0, "_zh-cn", "LED 显示套件 - 许可", "许可协议"},
        {1, "_zh-tw", "LED 顯示套件 - 授權", "授權協議"},
        {2, "_en-us", "LED display suite - licence", "Licence agreement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        fs::remove_all(target());
        // A separate object from the fixture's texts, because accepting the dialog changes the
        // language of the object it was given.
        SetupTexts chosen(":/install");
        ASSERT_TRUE(chosen.Read());
        LanguageDialog language(chosen);
        language.list->setCurrentIndex(c.item);
        // Called directly, without exec(), so no modal loop has to be left. It puts the selected
        // language into chosen, which the wizard then uses.
        language.accept();
        ASSERT_EQ(chosen.CurrentLanguage(), c.suffix);

        InstallWizard wizard(chosen, places, Payload(), QString::fromStdString(target().string()));
        wizard.setStartProgram([](const QString&) { return true; });
        wizard.setOpenFile([](const QString&) {});
        wizard.show();
        // Lets the pending show and layout events run, so that the grabbed picture and the title's
        // position are the final ones.
        QApplication::processEvents();
        const QImage welcome = wizard.Page(InstallWizard::kWelcomePage)->grab().toImage();
        PictureCheck::SidePicture(welcome, "welcome page");
        // 166 is the width in which SidePicture looks for the picture, so the title must start at
        // x = 186 or further right.
        EXPECT_GE(wizard.welcomePage()->title->geometry().left(), 166 + 20) << "the title beside the picture";

        wizard.nextButton()->click();
        ASSERT_EQ(wizard.CurrentPage(), InstallWizard::kLicencePage);
        QApplication::processEvents();
        LicencePage* page = wizard.licencePage();
        PictureCheck::Banner(page->grab().toImage(), "licence page");
        EXPECT_EQ(page->title->text().toStdString(), c.title);
        const QString shown = page->licence->toPlainText();
        EXPECT_EQ(shown.section('\n', 0, 0).toStdString(), c.firstLine);
        EXPECT_TRUE(shown.contains("LicenseRef-ledsuite"));
        EXPECT_TRUE(page->licence->isReadOnly());
        // The licence is drawn in its box: dark ink on the first line.
        const QImage box = page->licence->viewport()->grab().toImage();
        // The box is searched to the height of one text line and 6 pixels more, for the margin
        // above the text. The smaller of this and the box's height keeps y inside the image.
        const int line = page->licence->fontMetrics().height();
        int ink = 0;
        for (int y = 0; y < std::min(box.height(), line + 6); ++y)
            for (int x = 0; x < box.width(); ++x)
                ink += box.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(ink, 30) << "the licence's first line is drawn";

        wizard.nextButton()->click();
        ASSERT_EQ(wizard.CurrentPage(), InstallWizard::kFolderPage);
        QApplication::processEvents();
        PictureCheck::Banner(wizard.Page(InstallWizard::kFolderPage)->grab().toImage(), "folder page");
        // The wizard already stands on the folder page, so NextTo inside RunToFinish needs one
        // click to start the installation.
        RunToFinish(wizard);
        QApplication::processEvents();
        PictureCheck::SidePicture(wizard.Page(InstallWizard::kFinishPage)->grab().toImage(), "finish page");
        wizard.nextButton()->click();
        // The same licence is installed beside the suite.
        EXPECT_EQ(QString::fromStdString(Read(target() / ("licence/Licence" + std::string(c.suffix) + ".txt"))), shown);
    }
}

// The setup programs' windows show their icon: the language dialog, both wizards,
// and the menu entries the installation writes name the player's and the setup
// programs' icons it installed.
TEST_F(SetupPrograms, TheWindowsAndTheMenuEntriesShowTheirIcons)
{
    SetupTexts chosen(":/install");
    ASSERT_TRUE(chosen.Read());
    LanguageDialog language(chosen);
    fixture::ExpectProgramIcon(language.windowIcon(), fixture::kSetupTile, "the language dialog");
    // This wizard uses the fixture's English texts, not those of the dialog above, whose icon is
    // all that is looked at.
    InstallWizard wizard(texts, places, Payload(), QString::fromStdString(target().string()));
    fixture::ExpectProgramIcon(wizard.windowIcon(), fixture::kSetupTile, "the installation wizard");
    wizard.setStartProgram([](const QString&) { return true; });
    wizard.show();
    // Stops on the finish page without clicking Complete: the menu entries are there by then,
    // while the install record is not.
    RunToFinish(wizard);
    const struct {
        fs::path entry;
        QColor tile;
    } entries[] = {
        {places.applicationsFolder / "pymor-quib-player6-0-player.desktop", fixture::kPlayerTile},
        {places.desktopFolder / "Quib Player 6.0.desktop", fixture::kPlayerTile},
        {places.applicationsFolder / "pymor-quib-player6-0-uninstall.desktop", fixture::kSetupTile},
    };
    for (const auto& e : entries) {
        const std::string text = Read(e.entry);
        // The newline in front makes sure that a key at the start of a line is found, not one that
        // merely ends in "Icon=". The searched text is 6 characters long, so the value starts at
        // at + 6 and runs up to the next newline.
        const size_t at = text.find("\nIcon=");
        ASSERT_NE(at, std::string::npos) << e.entry;
        const std::string icon = text.substr(at + 6, text.find('\n', at + 6) - at - 6);
        // rfind with position 0 can match at the start alone, so this tests a prefix. The entry
        // must give a full path into the installation, not a theme name that the desktop would
        // have to look up.
        EXPECT_EQ(icon.rfind(target().string() + "/icons/hicolor/256x256/apps/", 0), 0u) << icon;
        fixture::ExpectProgramIcon(QIcon(QString::fromStdString(icon)), e.tile, e.entry.filename().string());
    }

    UninstallPlan plan;
    SetupMessage error;
    // The plan can be made because the installation above has put its files in place; target()
    // must not be removed before this.
    ASSERT_TRUE(UninstallPlan::Make(target(), {}, plan, error)) << error;
    SetupTexts un(":/uninstall");
    ASSERT_TRUE(un.Read());
    UninstallWizard uninstall(un, places, plan);
    fixture::ExpectProgramIcon(uninstall.windowIcon(), fixture::kSetupTile, "the uninstall wizard");
}

TEST_F(SetupPrograms, ADamagedPayloadEndsOnTheProgressPageWithAMessageAndNothingInstalled)
{
    QByteArray payload = Payload();
    // An end record without a comment is 22 bytes long, so taking off 30 bytes removes it and
    // reaches into the directory before it. The file entries at the front stay whole, which makes
    // this a package cut short rather than plain rubbish.
    payload.truncate(payload.size() - 30);  // the central directory's end is cut off
    InstallWizard wizard(texts, places, payload, QString::fromStdString(target().string()));
    wizard.show();
    // Made before NextTo, whose last click starts the work. RunToFinish cannot be used here, since
    // it demands success.
    QSignalSpy ended(&wizard, &InstallWizard::installEnded);
    NextTo(wizard, InstallWizard::kProgressPage);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_FALSE(ended.at(0).at(0).toBool());
    EXPECT_EQ(wizard.CurrentPage(), InstallWizard::kProgressPage);
    EXPECT_TRUE(wizard.progressPage()->status->text().contains("damaged"));
    EXPECT_TRUE(wizard.cancelButton()->isEnabled()) << "the user can close the wizard";
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    // Not even an empty folder may be left behind, and the applications folder, which the fixture
    // does not create, must still be absent.
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_FALSE(fs::exists(places.applicationsFolder));
    wizard.cancelButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(SetupPrograms, InstallingWhileThePlayerRunsFromTheFolderIsRefused)
{
    fs::create_directories(target() / "player");
    // A real program is copied and not a script: for a script the system would run the
    // interpreter, whose file lies outside the folder, and the process would not count as running
    // from it.
    fs::copy_file("/bin/sleep", target() / "player/Startup");
    QProcess player;
    player.start(QString::fromStdString((target() / "player/Startup").string()), {"60"});
    // The process must be running before the wizard looks for it; otherwise the refusal would
    // depend on timing.
    ASSERT_TRUE(player.waitForStarted());
    InstallWizard wizard(texts, places, Payload(), QString::fromStdString(target().string()));
    QStringList messages;
    wizard.setNotify([&](const QString&, const QString& text) { messages << text; });
    wizard.show();
    NextTo(wizard, InstallWizard::kFolderPage);
    wizard.nextButton()->click();
    player.kill();
    // Waits until the process is gone, so that it does not outlive the scratch folder its program
    // lies in.
    player.waitForFinished();
    EXPECT_EQ(messages, QStringList{texts.Text("IDS_INSTALL_PROMPTTEXT1")});
    EXPECT_EQ(wizard.CurrentPage(), InstallWizard::kFolderPage);
    // The folder existed before, with the copied program in it, so the check is for two files that
    // an installation would have added.
    EXPECT_FALSE(fs::exists(target() / "install.manifest"));
    EXPECT_FALSE(fs::exists(target() / "player/runinfo.ini"));
}

// Runs InstallStartup with its message, question and program start replaced by functions that
// record the call and give the answer of the case. No program is started and nothing is removed
// from the old folder; the table fixes how the installer goes on for each combination.
TEST_F(SetupPrograms, StartupChecksLocksAndRemovesTheEarlierInstallation)
{
    const fs::path old = root() / "old";
    fs::create_directories(old / "player");
    // The run-info file of the earlier installation sets English, and the texts checked for the
    // cases with a record are in English because of it.
    std::ofstream(old / "player/runinfo.ini") << "[language]\r\nactive=_en-us\r\n";
    struct Case {
        const char* what;
        bool record;
        bool withUninstaller;
        const char* heldLock;
        bool answer;
        // What the first started program returns, and below it what the second returns. In the
        // table -1 from the launcher means it could not be started, and the installer goes on
        // after that one run. From the uninstaller 200 lets the installer go on and 100 stops it.
        int launcherCode;
        int uninstallerCode;
        bool proceeds;
        int runs;
        bool asked;
        bool told;
    } cases[] = {
        {"nothing installed", false, false, nullptr, true, 0, 0, true, 0, false, false},
        {"player running", true, true, "{377E3217-C2C7-416d-A3F8-75253D6E3DD4}", true, 0, 0, false, 0, false, true},
        {"uninstaller running", false, false, "{0FE0A964-C1D4-4f72-9664-C178E27D6074}", true, 0, 0, false, 0, false, true},
        {"record without uninstaller", true, false, nullptr, true, 0, 0, true, 0, false, false},
        {"user cancels", true, true, nullptr, false, 0, 0, false, 0, true, false},
        {"old one removed", true, true, nullptr, true, 0, 200, true, 2, true, false},
        {"uninstaller cancelled", true, true, nullptr, true, 0, 100, false, 2, true, false},
        {"launcher not startable", true, true, nullptr, true, -1, 0, true, 1, true, false},
    };
    for (const auto& c : cases) {
        SetupTexts fresh(":/install");
        ASSERT_TRUE(fresh.Read());
        // Takes away the record of the case before, so that a case without a record really starts
        // with nothing installed.
        fs::remove_all(places.recordFolder);
        if (c.record)
            InstallRecord{old.string(), (old / "player/Startup").string(),
                          c.withUninstaller ? (old / "Brastel").string() : ""}
                .Write(RecordFile());
        // Plays the other running program. The lock is held to the end of this round and released
        // before the next case begins.
        auto lock = c.heldLock ? SetupLock::Acquire(places.lockFolder, c.heldLock) : nullptr;
        QStringList told, asked;
        std::vector<std::pair<QString, QStringList>> runs;
        auto outcome = InstallStartup::Run(
            fresh, places, [&](const QString&, const QString& t) { told << t; },
            [&](const QString&, const QString& t) { asked << t; return c.answer; },
            [&](const QString& program, const QStringList& args) {
                runs.push_back({program, args});
                // The call has already been added to runs, so a size of 1 means this is the first
                // program, the launcher; the later call gets the uninstaller's code.
                return runs.size() == 1 ? c.launcherCode : c.uninstallerCode;
            });
        EXPECT_EQ(outcome.proceed, c.proceeds) << c.what;
        EXPECT_EQ(static_cast<int>(runs.size()), c.runs) << c.what;
        EXPECT_EQ(!asked.isEmpty(), c.asked) << c.what;
        EXPECT_EQ(!told.isEmpty(), c.told) << c.what;
        for (const QString& text : told)
            EXPECT_FALSE(text.isEmpty()) << c.what << ": a message box without its text";
        // With no record there is no installed language to follow, so the message comes in the
        // first language of the list, which is Chinese.
        if (c.told && !c.record) {
            EXPECT_EQ(told.front(), QString::fromUtf8("安装前,请先关闭Quib Player 6.0软件及相关软件!!!"))
                << c.what << ": nothing installed, the first language speaks";
        }
        if (c.told && c.record) {
            EXPECT_EQ(told.front(), "Before the installation,close the Quib Player 6.0 and related software!!!")
                << c.what << ": the installed language speaks";
        }
        if (c.asked) {
            EXPECT_EQ(asked.front(),
                      "Quib Player 6.0 has been installed,please uninstall before you can continue installation,continue?")
                << c.what;
        }
        // The launcher is told "/install" alone, which makes it copy the uninstaller without
        // starting it. The installer then starts the uninstaller itself and so gets its exit code.
        if (c.runs >= 1) {
            EXPECT_EQ(runs[0], (std::pair<QString, QStringList>{QString::fromStdString((old / "Brastel").string()),
                                                                 {"/install"}}))
                << c.what;
        }
        // For "old one removed" the second call has the arguments "/install", "-d" and the old
        // folder. The folder must be handed over, because the copy no longer lies in it.
        if (c.runs == 2) {
            EXPECT_EQ(runs[1].second, (QStringList{"/install", "-d", QString::fromStdString(old.string())})) << c.what;
        }
        // Checked while outcome is still in scope: an installer that goes on must hold its own
        // lock from then on, so that a second one can see it.
        if (outcome.proceed) {
            EXPECT_TRUE(SetupLock::IsHeld(places.lockFolder, "{7C7D23EF-6DD8-4b75-9EB4-01B2726097BE}")) << c.what;
        }
    }
}

// Without its lock the installer does not go on, and it says why: the private folder
// could not be made (no folder: its reason), or the lock file cannot be made in it.
// Nothing is installed: it speaks the first language.
TEST_F(SetupPrograms, AnInstallerThatCannotTakeItsLockSaysWhy)
{
    // An ordinary file with the name that the second case uses as a folder. Making anything below
    // it fails with ENOTDIR, whichever user runs the test.
    std::ofstream(root() / "a file") << "in the way";
    struct Case {
        const char* what;
        fs::path folder;
        // Becomes lockFolderError, the reason found earlier why there is no folder. The first case
        // expects this text word for word in the message; the second leaves it empty and expects
        // the path and the system's own reason.
        std::string error;
        std::vector<std::string> says;
    } cases[] = {
        {"no private folder", "", "cannot create '/run/user/7/ledsuite': Permission denied",
         {"cannot create '/run/user/7/ledsuite': Permission denied", "锁文件"}},
        {"a file in the folder's place", root() / "a file" / "locks", "",
         {(root() / "a file" / "locks").string(), std::strerror(ENOTDIR), "锁文件"}},
    };
    for (const auto& c : cases) {
        SetupTexts fresh(":/install");
        ASSERT_TRUE(fresh.Read());
        // A copy, so that the lock folder alone is broken and the fixture's places stay usable for
        // the next case.
        SetupPlaces broken = places;
        broken.lockFolder = c.folder;
        broken.lockFolderError = c.error;
        QStringList told;
        const auto outcome = InstallStartup::Run(
            fresh, broken, [&](const QString&, const QString& t) { told << t; },
            [](const QString&, const QString&) { return true; }, [](const QString&, const QStringList&) { return 0; });
        EXPECT_FALSE(outcome.proceed) << c.what;
        // Exactly one message: none would leave the user without a reason, and more would repeat
        // it. The ASSERT also guards told.front() below, which must not be called on an empty
        // list.
        ASSERT_EQ(told.size(), 1) << c.what << ": the installer ends silently";
        for (const std::string& part : c.says)
            EXPECT_TRUE(told.front().contains(QString::fromStdString(part))) << c.what << ": " << told.front().toStdString();
    }
}

TEST_F(SetupPrograms, LanguageDialogPreselectsTheFirstLanguage)
{
    SetupTexts fresh(":/install");
    ASSERT_TRUE(fresh.Read());
    LanguageDialog dialog(fresh);
    EXPECT_EQ(dialog.windowTitle(), "Select Language");
    ASSERT_EQ(dialog.list->count(), 3);
    EXPECT_EQ(dialog.list->currentIndex(), 0);
    // Row 2 is English. The choice takes effect with accept(), after which the same object answers
    // in the new language.
    dialog.list->setCurrentIndex(2);
    dialog.accept();
    EXPECT_EQ(fresh.CurrentLanguage(), "_en-us");
    EXPECT_EQ(fresh.Text("IDS_INSTALL_TITLE"), "Installation");
}

// Goes through the uninstaller once with the user data kept and once with it removed. The
// installation is made without the install wizard, so the record and the menu entries that
// Complete and the wizard would have written are written by the test itself.
TEST_F(SetupPrograms, UninstallWizardAsksAboutUserDataAndRemovesRecordAndEntries)
{
    for (bool keep : {true, false}) {
        fs::remove_all(target());
        const QByteArray payload = Payload();
        // The view points into payload and copies nothing, so payload must live at least as long
        // as the call.
        ASSERT_TRUE(ArchiveExtractor::Install(std::string_view(payload.constData(), payload.size()), target()).ok);
        // A file the package does not know. Together with UserSetting.xml, which came from the
        // package, it shows that the answer decides about the whole userdata folder and not just
        // about installed files.
        std::ofstream(target() / "player/userdata/mine.slw") << "mine";
        InstallRecord{target().string(), "", ""}.Write(RecordFile());
        SetupTexts un(":/uninstall");
        ASSERT_TRUE(un.Read());
        ASSERT_TRUE(un.LoadLanguage("_en-us"));
        // "/x" and "/y" are placeholders for program paths; the test looks at whether the entries
        // exist and never starts them.
        ASSERT_TRUE(WriteDesktopEntries(DesktopEntriesFor(un.Info(), places, "/x", "/y", {}, ""), nullptr));
        UninstallPlan plan;
        SetupMessage error;
        ASSERT_TRUE(UninstallPlan::Make(target(), {"player", "controller", "design"}, plan, error)) << error;
        UninstallWizard wizard(un, places, plan);
        QStringList asked;
        // Answers the question about user data: true keeps it. The text is recorded to show that
        // the question is asked once.
        wizard.setAsk([&](const QString&, const QString& text) { asked << text; return keep; });
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), "Uninstall");
        QApplication::processEvents();
        PictureCheck::SidePicture(wizard.Page(0)->grab().toImage(), "uninstaller's welcome page");
        wizard.nextButton()->click();
        QApplication::processEvents();
        PictureCheck::Banner(wizard.Page(1)->grab().toImage(), "uninstaller's folder page");
        // Made before the click on the folder page, as that click asks the question and then
        // starts the removal.
        QSignalSpy ended(&wizard, &UninstallWizard::removalEnded);
        wizard.nextButton()->click();
        EXPECT_EQ(asked, QStringList{"Whether to retain the user data?"});
        ASSERT_TRUE(ended.wait(20000));
        // The second value of the signal is the number of entries that could not be removed.
        EXPECT_EQ(ended.at(0).at(1).value<size_t>(), 0u);
        EXPECT_EQ(wizard.CurrentPage(), 3);
        EXPECT_EQ(wizard.nextButton()->text(), "Complete");
        EXPECT_FALSE(wizard.cancelButton()->isEnabled());
        wizard.nextButton()->click();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_FALSE(fs::exists(RecordFile()));
        // is_empty throws for a path that does not exist, so this also demands that the
        // applications folder itself stays. It belongs to the user's desktop, not to the suite.
        EXPECT_TRUE(fs::is_empty(places.applicationsFolder));
        EXPECT_EQ(fs::exists(target() / "player/userdata/mine.slw"), keep);
        EXPECT_EQ(fs::exists(target() / "player/userdata/UserSetting.xml"), keep);
        EXPECT_FALSE(fs::exists(target() / "player/Startup"));
        EXPECT_FALSE(fs::exists(target() / "Brastel"));
        // The install folder goes away when nothing is left in it. With keep true the user data
        // holds it in place.
        EXPECT_EQ(fs::exists(target()), keep);
    }
}

// A pass that could not remove everything says so and keeps the install record, the
// menu entries (with "Uninstall ...") and the uninstaller: a second run finishes.
TEST_F(SetupPrograms, APartialUninstallKeepsWhatASecondRunNeeds)
{
    // Nineteen modules and the player's program give the twenty failures counted below, enough
    // lines to make the list scroll.
    std::vector<TestEntry> modules;
    for (int i = 0; i < 19; ++i)
        modules.push_back({"player/Modules/Module" + std::to_string(i) + ".so", "module"});
    const QByteArray payload = Payload(modules);
    ASSERT_TRUE(ArchiveExtractor::Install(std::string_view(payload.constData(), payload.size()), target()).ok);
    // The fourth value is the language. It is stored here because the first pass removes the
    // run-info files that would otherwise tell it.
    InstallRecord{target().string(), "", "", "_en-us"}.Write(RecordFile());
    SetupTexts un(":/uninstall");
    ASSERT_TRUE(un.Read());
    ASSERT_TRUE(un.LoadLanguage("_en-us"));
    ASSERT_TRUE(WriteDesktopEntries(DesktopEntriesFor(un.Info(), places, "/x", "/y", {}, ""), nullptr));
    // What cannot be removed: a folder of files where the player's program was.
    // What cannot be removed: folders of files where the player's program and its
    // modules were.
    for (const auto& e : modules) {
        // The manifest names a file, but now a folder stands there with another folder inside. It
        // can be removed neither as a file nor as an empty folder, so the failure does not depend
        // on the rights of the user running the test.
        fs::remove(target() / e.name);
        fs::create_directories(target() / e.name / "held");
    }
    fs::remove(target() / "player/Startup");
    fs::create_directories(target() / "player/Startup/held");
    // Handed to the plan as the programs to be removed last. When something before them fails they
    // must stay, or there would be nothing left to start the second run with.
    const std::vector<std::string> last = {"Brastel", "UnInstall"};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Clears away what blocked the first pass, so the second starts from what that pass left:
        // the manifest, the two programs, the record and the menu entries.
        if (run == 2) {
            fs::remove_all(target() / "player/Startup");
            fs::remove_all(target() / "player/Modules");
            // The first pass took the run-info files: the language is the record's.
            EXPECT_FALSE(fs::exists(target() / "player/runinfo.ini"));
            EXPECT_EQ(InstalledLanguage(RecordFile(), target()), "_en-us");
            // The record counts for its own folder alone. For another folder without a run-info
            // file the first language is used.
            EXPECT_EQ(InstalledLanguage(RecordFile(), root() / "elsewhere"), "_zh-cn") << "a record of another folder";
        }
        UninstallPlan plan;
        SetupMessage error;
        // The plan is made anew for each run. In the second this works because the manifest was
        // kept.
        ASSERT_TRUE(UninstallPlan::Make(target(), {"player", "controller", "design"}, plan, error, last)) << error;
        UninstallWizard wizard(un, places, plan);
        // The user data is not kept, so after the second run nothing holds the folder and it must
        // be gone at the end.
        wizard.setAsk([](const QString&, const QString&) { return false; });
        wizard.show();
        wizard.nextButton()->click();
        QSignalSpy ended(&wizard, &UninstallWizard::removalEnded);
        wizard.nextButton()->click();
        ASSERT_TRUE(ended.wait(20000));
        const size_t failed = ended.at(0).at(1).value<size_t>();
        // First run: 19 modules and player/Startup, 20 in all. Second run: nothing is in the way
        // any more.
        EXPECT_EQ(failed, run == 1 ? 20u : 0u);
        EXPECT_EQ(wizard.finishText()->text().contains("run the uninstaller again"), run == 1);
        EXPECT_EQ(wizard.finishTitle()->text(), run == 1 ? "Uninstall not complete" : "Complete uninstall");
        EXPECT_EQ(wizard.failureList()->isVisible(), run == 1);
        if (run == 1) {
            // Every entry left is listed, and the list scrolls to the last.
            const QStringList lines = wizard.failureList()->toPlainText().split('\n');
            // One line for each failure, with no newline after the last; a closing newline would
            // give 21 lines here.
            EXPECT_EQ(static_cast<size_t>(lines.size()), failed);
            // The search is for part of a line, but the names do not overlap: "Module1.so" is not
            // found in "Module11.so", because the path before the number and ".so" after it are
            // part of the name.
            for (const auto& e : modules)
                EXPECT_EQ(lines.filter(QString::fromStdString(e.name)).size(), 1) << e.name;
            // The scroll bar gets its range when the list is laid out, so the pending events must
            // run first.
            QCoreApplication::processEvents();
            EXPECT_GT(wizard.failureList()->verticalScrollBar()->maximum(), 0) << "twenty lines need a scroll bar";
        }
        wizard.nextButton()->click();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        const bool kept = run == 1;
        EXPECT_EQ(fs::exists(RecordFile()), kept);
        // Existence is asked first, since is_empty would throw if the second run had removed the
        // folder.
        EXPECT_EQ(fs::exists(places.applicationsFolder) && !fs::is_empty(places.applicationsFolder), kept);
        EXPECT_EQ(fs::exists(target() / "Brastel"), kept);
        EXPECT_EQ(fs::exists(target() / "UnInstall"), kept);
        EXPECT_EQ(fs::exists(target() / "install.manifest"), kept);
    }
    EXPECT_FALSE(fs::exists(target()));
}

// The uninstaller's start: the locks of the other programs, then the folder (with the
// reason it may not be removed), then the programs still running from it.
TEST_F(SetupPrograms, UninstallStartupRefusesEachCaseForItsOwnReason)
{
    const QByteArray payload = Payload();
    ASSERT_TRUE(ArchiveExtractor::Install(std::string_view(payload.constData(), payload.size()), target()).ok);
    SetupTexts un(":/uninstall");
    ASSERT_TRUE(un.Read());
    ASSERT_TRUE(un.LoadLanguage("_en-us"));
    // The text shown when a program is running is put together from the program's name and a table
    // text, just as the outcome's message is expected to be.
    const QString running = un.Info().start_menu_program_name + un.Text("IDS_UNINSTALL_PROMPTTEXT1");
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* heldLock;
        // The answer of the function that looks for running programs. It is true for the root and
        // for the system folder, yet the message expected there is about the folder: this proves
        // that the folder is judged before the running programs.
        bool programRuns;
        bool proceeds;
        // A refusal gives 100, the code on which the installer stops in its own start-up test.
        // Another uninstaller at work gives 0. The cases that go on also have 0 in this column,
        // but their exit code is not compared.
        int code;
        const char* says;  // null: the "is running" text
    } cases[] = {
        {"the suite's folder", {"-d", target().string()}, nullptr, false, true, 0, ""},
        {"the root", {"-d", "/"}, nullptr, true, false, 100, "The root folder cannot be used"},
        {"a system folder", {"-d", "/usr/lib/x86_64-linux-gnu"}, nullptr, true, false, 100, "system folder"},
        {"no installation", {"-d", root().string()}, nullptr, false, false, 100, "holds no installation"},
        {"no folder", {}, nullptr, false, false, 100, "No folder"},
        {"the player runs from it", {"-d", target().string()}, nullptr, true, false, 100, nullptr},
        {"the player runs", {"-d", target().string()}, "{377E3217-C2C7-416d-A3F8-75253D6E3DD4}", false, false, 100,
         nullptr},
        {"another uninstaller", {"-d", target().string()}, "{0FE0A964-C1D4-4f72-9664-C178E27D6074}", false, false, 0,
         nullptr},
        {"asked by the installer", {"/install", "-d", target().string()}, "{7C7D23EF-6DD8-4b75-9EB4-01B2726097BE}",
         false, true, 0, ""},
    };
    for (const auto& c : cases) {
        // The name decides which program seems to run. The installer's own lock does not stop an
        // uninstaller that was started with "/install", otherwise an installer could never have
        // the earlier version removed.
        auto lock = c.heldLock ? SetupLock::Acquire(places.lockFolder, c.heldLock) : nullptr;
        auto outcome = UninstallStartup::Run(un, places, UninstallCommandLine::Parse(c.arguments),
                                             [&](const fs::path&) { return c.programRuns; });
        EXPECT_EQ(outcome.proceed, c.proceeds) << c.what;
        if (c.proceeds) {
            EXPECT_EQ(outcome.plan.installFolder, target()) << c.what;
            continue;
        }
        EXPECT_EQ(outcome.exitCode, c.code) << c.what;
        if (c.says)
            EXPECT_TRUE(outcome.message.contains(c.says)) << c.what << ": " << outcome.message.toStdString();
        else
            EXPECT_EQ(outcome.message, running) << c.what;
        // In C++ this is a backslash followed by the letter n, not a line break. A message box
        // would show the two characters as they are.
        EXPECT_FALSE(outcome.message.contains("\\n")) << c.what;
    }
    // The start-up decides and plans but removes nothing, not even in the cases that go on.
    EXPECT_TRUE(fs::exists(target() / "player/Startup"));
}

TEST_F(SetupPrograms, UninstallWizardCancelledRemovesNothing)
{
    const QByteArray payload = Payload();
    ASSERT_TRUE(ArchiveExtractor::Install(std::string_view(payload.constData(), payload.size()), target()).ok);
    SetupTexts un(":/uninstall");
    ASSERT_TRUE(un.Read());
    UninstallPlan plan;
    SetupMessage error;
    ASSERT_TRUE(UninstallPlan::Make(target(), {}, plan, error));
    UninstallWizard wizard(un, places, plan);
    wizard.show();
    // One click leads to the folder page. The removal starts with the next click, so this is the
    // last point at which cancelling leaves the installation untouched.
    wizard.nextButton()->click();
    wizard.cancelButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_TRUE(fs::exists(target() / "player/Startup"));
    EXPECT_TRUE(fs::exists(target() / "install.manifest"));
}

TEST_F(SetupPrograms, LauncherCopiesTheUninstallerOutOfTheFolderAndStartsIt)
{
    // The launcher gets the two folder names alone. The first appears in the path of the copy, and
    // both are needed to find the install record.
    SetupInfo info;
    info.tarn_folder = "Pymor";
    info.program_folder = "Quib Player6.0";
    fs::create_directories(target());
    const fs::path out = root() / "arguments.txt";
    // A small script stands in for the uninstaller and writes each argument on a line of its own.
    // The quotes around $@ keep a folder with a blank in one line. The stream creates the file
    // without execute rights, so the copy can be started only if the launcher sets them.
    std::ofstream(target() / "UnInstall") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out.string() << "'\n";

    // "/install": copied, not started.
    auto only = LaunchUninstaller(info, places, target(), {"/install"});
    ASSERT_TRUE(only.error.empty()) << only.error;
    // The copy lies outside the install folder, so the uninstaller can remove that folder without
    // running from it.
    EXPECT_EQ(only.copy, places.lockFolder / "Pymor/UnInstall");
    EXPECT_EQ(Read(only.copy), Read(target() / "UnInstall"));
    struct stat st {};
    ASSERT_EQ(::stat(only.copy.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the rights: read, write and execute for the owner
    // and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(only.started);

    // Any other command line starts the copy with the folder: here no record, so the
    // launcher's own folder (with a blank in it) is the install folder.
    for (const auto& args : {std::vector<std::string>{}, {"/INSTALL"}, {"/install", "x"}}) {
        // Removes the output of the round before, so that a copy that was never run cannot pass
        // with old arguments.
        fs::remove(out);
        auto launched = LaunchUninstaller(info, places, target(), args);
        ASSERT_TRUE(launched.started) << launched.error;
        int code = -1;
        // The script's output is complete once the process has ended, so the file is read after
        // this.
        ASSERT_EQ(platform::WaitForProcess(launched.pid, 10000, &code), platform::WaitResult::Ended);
        EXPECT_EQ(Read(out), "-d\n" + target().string() + "\n");
    }
    // With a record, the recorded folder wins.
    InstallRecord{"/recorded/folder", "", ""}.Write(RecordFile());
    fs::create_directories(root() / "elsewhere");
    auto missing = LaunchUninstaller(info, places, root() / "elsewhere", {});
    EXPECT_FALSE(missing.started) << "no uninstaller in the recorded folder";
}

// A reason longer than its page is wrapped and shown whole: the page makes room for
// the lines, and the last words are drawn inside the page.
TEST_F(SetupPrograms, ALongReasonIsWrappedAndShownWhole)
{
    ChoosePathPage page(texts, QString::fromStdString(target().string()));
    // Narrow on purpose: at 360 pixels the long reason cannot fit on one line.
    page.resize(360, 300);
    page.show();
    page.edit->setText("/usr/lib/x86_64-linux-gnu/a/folder/of/the/system/deep/below");
    QApplication::processEvents();
    LevelStatic* reason = page.reason;
    const QString text = reason->text();
    ASSERT_TRUE(text.contains("choose a folder below /opt, /usr/local or your home folder")) << text.toStdString();
    const int lineHeight = reason->fontMetrics().height();
    EXPECT_GE(reason->height(), 2 * lineHeight) << "the reason takes several lines";
    EXPECT_LE(reason->width(), page.width());
    // heightForWidth is the height the wrapped text needs at the width it was given. A smaller
    // label would cut off its last lines.
    EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << "room for every line";
    // What the user sees: ink on the reason's last line, and none beyond its width.
    const QImage picture = reason->grab().toImage();
    // The background colour is taken from the top right corner, where the first line's text must
    // not reach.
    const QColor ground = picture.pixelColor(picture.width() - 1, 0);
    // Counts pixels darker than the ground by more than 80 of 255 steps: on a ground of 240 that
    // means below 160, which leaves out faint smoothing at the edges of letters.
    auto inkIn = [&](QRect area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += picture.pixelColor(x, y).lightness() < ground.lightness() - 80;
        return ink;
    };
    // The top of the last line. With a line height of 17 and three lines, 51 - 17 = 34, so rows 34
    // to 50 are searched.
    const int lastLine = reason->heightForWidth(reason->width()) - lineHeight;
    EXPECT_GT(inkIn(QRect(0, lastLine, picture.width(), lineHeight).intersected(picture.rect())), 10)
        << "the end of the reason is drawn";
}

// The lock the setup programs take for the player running is the one the player holds.
TEST(SetupTextsKeys, TheShippedPlayerLockIsTheOneThePlayerTakes)
{
    SetupTexts texts(":/install");
    ASSERT_TRUE(texts.Read());
    // A lock is found by its name. If the shipped text and the player's constant differed, the
    // installer would look for a lock nobody takes and would not notice a running player.
    EXPECT_EQ(texts.Info().program_mutex, QString(platform::kPlayerRunningLock));
}

// The keys named in the sources of a folder of the setup programs.
std::set<QString> KeysIn(const fs::path& folder)
{
    // Finds keys written out in quotes; a key put together at run time is not found. The raw
    // string needs its own delimiter, because the pattern contains a bracket followed by a quote,
    // which would end a plain one.
    const QRegularExpression key(R"re("(IDS_[A-Z0-9_]+)")re");
    std::set<QString> keys;
    // Looks at the files directly in the folder and not in folders below it. A key used in several
    // files counts once, as the result is a set.
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".cpp" && file.path().extension() != ".h")
            continue;
        const QString text = QString::fromStdString(Read(file.path()));
        for (auto it = key.globalMatch(text); it.hasNext();)
            keys.insert(it.next().captured(1));
    }
    return keys;
}

// The prefix decides where a key must be found: in the message tables that both programs share, or
// in the program's own string tables.
bool IsSharedMessage(const QString& key) { return key.startsWith("IDS_SETUP_"); }

// The shared message table of a language as it is shipped, without the English
// fallback of MessageText.
StringTable MessageTable(const QString& suffix)
{
    QFile file(":/setup/messages" + suffix + ".xml");
    StringTable table;
    // A failed EXPECT does not end the function. The table then stays without texts, and the
    // caller reports each missing key as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << suffix.toStdString();
    EXPECT_TRUE(table.Load(file.readAll())) << suffix.toStdString();
    return table;
}

// The placeholders %1 ... %9 of a text.
std::set<QString> Placeholders(const QString& text)
{
    // A set, so a translation may change the order of the placeholders or repeat one. One digit is
    // read: "%12" counts as "%1".
    std::set<QString> found;
    const QRegularExpression placeholder("%[1-9]");
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(0));
    return found;
}

// Every text key a setup program asks for is in each of its three string tables, and
// every message key of the programs and of what they share is in each of the three
// message tables, so no language shows an empty or an English text.
TEST(SetupTextsKeys, EveryKeyTheProgramsAskForIsInEveryLanguage)
{
    const fs::path sources = LEDSUITE_SETUP_SOURCES;
    struct Program {
        const char* folder;
        const char* prefix;
    } programs[] = {{"Install", ":/install"}, {"UnInstall", ":/uninstall"}};
    // Filled from three folders: first from SetupCommon, then from each program's own sources in
    // the loop below. The message tables are checked after that, when the set is complete.
    std::set<QString> messages;
    for (const QString& k : KeysIn(sources / "SetupCommon"))
        if (IsSharedMessage(k))
            messages.insert(k);
    for (const auto& program : programs) {
        std::set<QString> keys;
        for (const QString& k : KeysIn(sources / program.folder))
            (IsSharedMessage(k) ? messages : keys).insert(k);
        // Guards against a test that checks nothing: a wrong source folder or a pattern that no
        // longer matches would leave the set nearly empty, and the loops below would pass.
        ASSERT_GT(keys.size(), 10u) << program.folder;
        SetupTexts texts(program.prefix);
        ASSERT_TRUE(texts.Read());
        ASSERT_EQ(texts.Languages().size(), 3u);
        for (const auto& language : texts.Languages()) {
            // Replaces the table in use, so the Text calls below answer in this language.
            ASSERT_TRUE(texts.LoadStringTable(language.resid)) << program.folder << " " << language.resid;
            for (const QString& k : keys) {
                EXPECT_FALSE(texts.Text(k).isEmpty())
                    << program.folder << " " << language.ext.toStdString() << " lacks " << k.toStdString();
                // A message box shows a backslash-n as it stands.
                EXPECT_FALSE(texts.Text(k).contains("\\n"))
                    << program.folder << " " << language.ext.toStdString() << " " << k.toStdString();
            }
        }
    }
    ASSERT_GT(messages.size(), 30u);
    const StringTable english = MessageTable("_en-us");
    for (const char* suffix : {"_zh-cn", "_zh-tw", "_en-us"}) {
        const StringTable table = MessageTable(suffix);
        for (const QString& k : messages) {
            const QString text = table.Text(k);
            EXPECT_FALSE(text.isEmpty()) << suffix << " lacks " << k.toStdString();
            // A translation keeps every path and reason the English text shows.
            EXPECT_EQ(Placeholders(text), Placeholders(english.Text(k))) << suffix << " " << k.toStdString();
        }
    }
}

// What a user sees of a refusal is in the language chosen: the folder page's reason,
// the uninstaller's refusal of a folder without an installation, a damaged package on
// the progress page.
TEST(SetupMessages, TheReasonsSpeakTheLanguageChosen)
{
    QTemporaryDir scratch;
    // The folder is without an installation, not without content: the lock folder is made inside
    // it below. What counts is that it holds no install manifest.
    const std::string empty = scratch.path().toStdString();
    struct Case {
        const char* suffix;
        const char* systemFolder;   // the folder page, "/usr/lib/x"
        const char* noInstallation; // the uninstaller, an empty folder as %1
        const char* damaged;        // the worker, a payload that is no archive
    } cases[] = {
        {"_zh-cn", "“/usr/lib/x”位于系统文件夹“/usr”中；请选择 /opt、/usr/local 或你的主文件夹下的文件夹。",
         "“%1”中没有本软件的安装（没有安装清单）；不删除任何文件。", "安装包已损坏：它不是可读的 ZIP 压缩包。"},
        {"_zh-tw", "「/usr/lib/x」位於系統資料夾「/usr」中；請選擇 /opt、/usr/local 或你的主資料夾下的資料夾。",
         "「%1」中沒有本軟體的安裝（沒有安裝清單）；不刪除任何檔案。", "安裝包已損壞：它不是可讀的 ZIP 壓縮檔。"},
        {"_en-us", "'/usr/lib/x' lies in the system folder '/usr'; choose a folder below /opt, /usr/local or your home folder.",
         "'%1' holds no installation of this suite (it has no install manifest); nothing is removed.",
         "The installation package is damaged: it is not a readable ZIP archive."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        SetupTexts install(":/install");
        ASSERT_TRUE(install.Read());
        ASSERT_TRUE(install.LoadLanguage(c.suffix));
        // The folder given to the constructor is checked at once, so the reason is there without
        // any text being typed.
        ChoosePathPage page(install, "/usr/lib/x");
        EXPECT_EQ(page.reason->text().toStdString(), c.systemFolder);

        SetupTexts uninstall(":/uninstall");
        ASSERT_TRUE(uninstall.Read());
        ASSERT_TRUE(uninstall.LoadLanguage(c.suffix));
        SetupPlaces places{empty + "/config", empty + "/applications", empty + "/Desktop", empty + "/locks"};
        fs::create_directories(places.lockFolder);
        // No program is reported as running and no lock is held, so the missing installation is
        // the one reason left to refuse.
        const auto refused = UninstallStartup::Run(uninstall, places, UninstallCommandLine::Parse({"-d", empty}),
                                                   [](const fs::path&) { return false; });
        EXPECT_FALSE(refused.proceed);
        EXPECT_EQ(refused.message.toStdString(),
                  QString::fromUtf8(c.noInstallation).replace("%1", QString::fromStdString(empty)).toStdString());

        // Begins with the signature of a ZIP entry but has no directory at its end. The blank
        // after \x04 ends the hex escape; a letter from a to f there would be taken into it.
        InstallWizard wizard(install, places, QByteArray("PK\x03\x04 no archive"),
                             QString::fromStdString(empty + "/target"));
        QSignalSpy ended(&wizard, &InstallWizard::installEnded);
        // The folder below the scratch folder is accepted, so the clicks reach the progress page,
        // where the package is opened and found damaged.
        NextTo(wizard, InstallWizard::kProgressPage);
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_EQ(wizard.progressPage()->status->text().toStdString(), c.damaged);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is made, as that is when Qt chooses its platform. A value
    // already in the environment is kept, so the windows can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // test discovery runs without a display
    // Made before any test runs, because widgets cannot exist without it, and it outlives them as
    // it is destroyed at the end of main. It takes Qt's own options out of argv before GoogleTest
    // reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
