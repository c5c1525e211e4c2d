// The frame's own dialogs: the password gate in front of the protected settings,
// the about box and the frame's settings page with its session autostart entry.
#include "FrameFixture.h"

#include "Ostrelle/settings/MainFrmSettingDlg.h"
#include "Ostrelle/settings/PasswordDialog.h"
#include "Ostrelle/settings/SettingsGate.h"
#include "Ostrelle/startup/AutostartEntry.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "Ostrelle/window/AboutBox.h"
#include "common/SupportHelpers.h"
#include "common/gate/Blowfish.h"
#include "platform/WindowHandle.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <array>

using namespace ostrelle;

namespace {

// Finds a control by the id in its property, among all descendants. A child without the property
// reads as 0, so 0 can't identify a control. Null means not found; the tests mostly use the result
// directly, so the id has to exist in the window.
template <typename T>
T* Control(QWidget* window, int id)
{
    for (T* child : window->findChildren<T*>())
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

// An enciphered password file as older installations deliver them.
std::string LegacyFile(const std::string& password, const std::string& key)
{
    // The password sits in one zero-filled cipher block, so it may have at most 8 characters; a
    // longer one would be copied past the block. It is enciphered in place, and 56 zero bytes
    // bring the file to 64.
    std::array<unsigned char, 8> block{};
    std::copy(password.begin(), password.end(), block.begin());
    Blowfish(key).EncryptEcb(block.data(), block.data(), 8);
    return std::string(reinterpret_cast<const char*>(block.data()), 8) + std::string(56, '\0');
}

class GateTest : public FrameFixture {
protected:
    CSettingsGate Gate() const
    {
        // Each call makes a new gate, so a test can rewrite runinfo.ini between calls without
        // meeting the state of an earlier gate.
        return CSettingsGate(QString::fromStdString(ProgramFolder()), RunInfoFile(UserFile("runinfo.ini")));
    }
    // Runs the gate, typing each entry in turn; the dialog's last result.
    bool Enter(GuardedSetting setting, const std::vector<QString>& entries, bool* shown = nullptr)
    {
        // Cleared first, because the callback does not run when the setting is not guarded; Pass
        // then returns true without a dialog.
        if (shown)
            *shown = false;
        // The callback drives the dialog in the user's place. A refused entry leaves the result
        // short of Accepted and the loop goes on to the next; with the entries used up, or none
        // given, the dialog is cancelled.
        return Gate().Pass(setting, prompts, [&](Passwordauthentication& dialog) {
            if (shown)
                *shown = true;
            for (const QString& entry : entries) {
                Control<QLineEdit>(&dialog, Passwordauthentication::kPasswordEdit)->setText(entry);
                dialog.accept();
                // The cast makes both returns of the lambda deduce the same type, since result()
                // gives int.
                if (dialog.result() == QDialog::Accepted)
                    return int(QDialog::Accepted);
            }
            dialog.reject();
            return dialog.result();
        });
    }
};

}  // namespace

TEST_F(GateTest, HardwareSettingsAreGuardedOnlyWhenTheSwitchIsExactlyTrue)
{
    struct Case {
        const char* pwd;
        bool gated;
    };
    for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"1", false}, Case{"", false}}) {
        SCOPED_TRACE(c.pwd);
        WriteRunInfo(std::string("[hardsetting]\npwd=") + c.pwd + "\n");
        bool shown = false;
        // No entries are given, so a guarded setting ends in a cancelled dialog and false, while
        // an open one passes: pwd=true returns false, pwd=1 returns true.
        EXPECT_EQ(Enter(GuardedSetting::Hardware, {}, &shown), !c.gated);
        EXPECT_EQ(shown, c.gated);
        // The switch concerns the hardware settings alone; the advanced ones stay guarded for each
        // of the four values.
        EXPECT_TRUE(Gate().Applies(GuardedSetting::Advanced));
    }
}

TEST_F(GateTest, AcceptsTheStoredPasswordAndRefusesOthers)
{
    WriteRunInfo("[hardsetting]\npwd=\n");
    WriteProgramFile("advancesetting_auth.dat", LegacyFile("s3cret", "tawnibex"));

    // An empty entry, one in the wrong case and one a character short are each refused with a
    // message.
    EXPECT_FALSE(Enter(GuardedSetting::Advanced, {"", "S3CRET", "s3cre"}));
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"密码错误", "密码错误", "密码错误"}));

    // The file of the older installation was read once: the user's copy became a hash
    // and the program folder's file stays as it was; the password still opens it.
    QFile stored(QString::fromStdString(UserFile("advancesetting_auth.dat")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The conversion does not wait for a right password: the three entries so far were refused,
    // yet the user's copy already is a hash.
    EXPECT_TRUE(passwordgate::IsPasswordHash(stored.readAll()));
    QFile legacy(QString::fromStdString(ProgramFolder() + "advancesetting_auth.dat"));
    ASSERT_TRUE(legacy.open(QIODevice::ReadOnly));
    EXPECT_EQ(legacy.readAll().toStdString(), LegacyFile("s3cret", "tawnibex"));
    prompts.asked.clear();
    EXPECT_TRUE(Enter(GuardedSetting::Advanced, {"wrong", "s3cret"}));
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"密码错误"}));
}

TEST_F(GateTest, MissingOrShortFilesAcceptNoEntry)
{
    WriteRunInfo("[hardsetting]\npwd=true\n");
    // With no file to check against, not even an empty entry passes. The message differs from the
    // one for a wrong password.
    EXPECT_FALSE(Enter(GuardedSetting::Hardware, {"", "anything"}));
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"密码无效", "密码无效"}));

    prompts.asked.clear();
    // Five bytes are less than one cipher block. The entry equals the file's content and is still
    // refused, so a short file is not taken as a plain password.
    WriteProgramFile("hardsetting_auth.dat", "short");
    EXPECT_FALSE(Enter(GuardedSetting::Hardware, {"short"}));
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"密码无效"}));
}

TEST_F(GateTest, TheKeyOfOlderFilesIsASetting)
{
    WriteRunInfo("[hardsetting]\npwd=true\nkey=otherkey\n");
    EXPECT_EQ(Gate().LegacyKey(), QByteArray("otherkey"));
    // Eight characters fill the block with no zero behind them, so the end of the password has to
    // be found without one.
    WriteProgramFile("hardsetting_auth.dat", LegacyFile("pw8chars", "otherkey"));
    EXPECT_TRUE(Enter(GuardedSetting::Hardware, {"pw8chars"}));

    // Without the key line the next gate falls back to the built-in key.
    WriteRunInfo("[hardsetting]\npwd=true\n");
    EXPECT_EQ(Gate().LegacyKey(), QByteArray("tawnibex"));
}

// The version is the installed program's: the program folder's file, also when the
// user's copy of it still names the version it was copied from.
TEST_F(GateTest, AboutBoxShowsTheRecordedVersion)
{
    WriteRunInfo("[version]\nversion=1.0.5\n");
    // The second round's file has no version section: the box must show the default 1.0.0 and not
    // turn to the 1.0.5 in the user's copy.
    for (const auto& [runInfo, version] : {std::pair<std::string, QString>{"[version]\nversion=6.0.12\n", "6.0.12"},
                                           {"[language]\nactive=_zh-cn\n", "1.0.0"}}) {
        WriteProgramFile("runinfo.ini", runInfo);
        // Both rounds run in one process; the reset keeps values from the first file from
        // answering for the second.
        ResetSupportCachesForTest();
        CZVVelmoraAbout about(QString::fromStdString(ProgramFolder()));
        EXPECT_EQ(Control<QLabel>(&about, CZVVelmoraAbout::kVersion)->text(), version);
        EXPECT_EQ(Control<QLabel>(&about, CZVVelmoraAbout::kVersionLabel)->text(), "IDS_OSTREL_DLG_SOFTWRAE_VERSION");
        EXPECT_EQ(about.windowTitle(), "IDS_OSTREL_DLG_ABOUT");
    }
}

namespace {

// Notes each call, failing or not, and changes nothing in the session. With fails set, both
// methods return false and leave the error text untouched.
class RecordingAutostart final : public IAutostartEntry {
public:
    std::vector<std::string> calls;
    bool fails = false;
    bool Install(const QString& executable, QString*) override
    {
        calls.push_back("install " + executable.toStdString());
        return !fails;
    }
    bool Remove(QString*) override
    {
        calls.push_back("remove");
        return !fails;
    }
};

class SettingPageTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        host.SetMainPluginClsid("A6A9BD42-E555-4a95-BD0D-20A61812A875");
        auto entry = std::make_unique<RecordingAutostart>();
        // The page takes over the entry, so the raw pointer is fetched before the move; it is
        // valid only while this page exists.
        autostart = entry.get();
        page = std::make_unique<CMainFrmSettingDlg>(std::move(entry), prompts, [] { return QString("/opt/player/Startup"); });
    }
    void TearDown() override
    {
        // The page goes before the base fixture is taken down, as it holds on to objects of the
        // fixture such as prompts.
        page.reset();
        FrameFixture::TearDown();
    }
    QWidget* Open()
    {
        // The parent is a member because its handle goes to the page and has to outlast this call.
        // EXPECT is used below since ASSERT needs a function returning void.
        parent = std::make_unique<QWidget>();
        EXPECT_EQ(page->Create(platform::ToHandle(parent.get()), 0, 0, 400, 300), 0);
        return page->Window();
    }
    std::wstring User(const wchar_t* section, const wchar_t* key)
    {
        const auto found = config.user.find({section, key});
        // This text tells a key that was never written from one stored as off or empty.
        return found == config.user.end() ? L"(none)" : found->second;
    }

    RecordingAutostart* autostart = nullptr;
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<CMainFrmSettingDlg> page;
};

}  // namespace

TEST_F(SettingPageTest, OnlyTrueSwitchesAndTheExitTimeDefault)
{
    // The comparison is exact: True with a capital leaves the box unticked, as does flase, the
    // text Apply itself writes for off.
    config.user[{L"StartupParameter", L"StartupMinimize"}] = L"True";
    config.user[{L"StartupParameter", L"AutoStartup"}] = L"flase";
    config.system[{L"StartupParameter", L"AutoStartupPlay"}] = L"true";  // the user file lacks it
    config.user[{L"PlayerParameter", L"PlayerWndRunningTopMost"}] = L"true";
    QWidget* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Control<QCheckBox>(window, CMainFrmSettingDlg::kStartMinimised)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(window, CMainFrmSettingDlg::kAutoStartup)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(window, CMainFrmSettingDlg::kAutoStartupPlay)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(window, CMainFrmSettingDlg::kPlayerTopMost)->isChecked());
    QLineEdit* minutes = Control<QLineEdit>(window, CMainFrmSettingDlg::kExitTime);
    // No exit time is stored in either file, so the default of 5 shows; the field stays disabled
    // while the timed exit is off.
    EXPECT_EQ(minutes->text(), "5");
    EXPECT_FALSE(minutes->isEnabled());
    // Filling the controls on opening must not count as a change.
    EXPECT_FALSE(page->CanApply());

    // Clicking the timed exit twice leaves the minutes as they were.
    QCheckBox* timed = Control<QCheckBox>(window, CMainFrmSettingDlg::kTimedExit);
    timed->click();
    EXPECT_TRUE(minutes->isEnabled());
    timed->click();
    EXPECT_FALSE(minutes->isEnabled());
    minutes->setText("12");
    EXPECT_TRUE(page->CanApply());
}

TEST_F(SettingPageTest, ApplyWritesTheSettingsTheEntryAndTellsTheFrame)
{
    QWidget* window = Open();
    Control<QCheckBox>(window, CMainFrmSettingDlg::kAutoStartup)->setChecked(true);
    Control<QCheckBox>(window, CMainFrmSettingDlg::kTimedExit)->setChecked(true);
    Control<QLineEdit>(window, CMainFrmSettingDlg::kExitTime)->setText("30");
    EXPECT_EQ(page->Apply(), 0);
    // The path comes from the callback given to the page in SetUp. A ticked switch leads to one
    // Install and no Remove.
    EXPECT_EQ(autostart->calls, (std::vector<std::string>{"install /opt/player/Startup"}));
    EXPECT_EQ(User(L"StartupParameter", L"AutoStartup"), L"true");
    EXPECT_EQ(User(L"StartupParameter", L"TimedExit"), L"true");
    EXPECT_EQ(User(L"StartupParameter", L"ExitTime"), L"30");
    // Switches the test did not touch are written as well, with their present state.
    EXPECT_EQ(User(L"StartupParameter", L"StartupMinimize"), L"flase");
    EXPECT_EQ(User(L"PlayerParameter", L"PlayerWndRunningTopMost"), L"flase");
    const auto records = bus.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].msg, 20493);
    EXPECT_EQ(records[0].target, "A6A9BD42-E555-4a95-BD0D-20A61812A875");
    EXPECT_FALSE(page->CanApply());
}

TEST_F(SettingPageTest, AFailedEntryStopsApplyThere)
{
    QWidget* window = Open();
    autostart->fails = true;
    // The switch is off after opening, so Apply calls Remove, even though nothing was installed
    // before.
    EXPECT_EQ(page->Apply(), -1);  // removal failed: the message, nothing more stored
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"IDS_OSTREL_DLG_PLAYSETING_REGEDITERR"}));
    EXPECT_EQ(User(L"StartupParameter", L"AutoStartup"), L"(none)");
    EXPECT_TRUE(bus.Records().empty());

    Control<QCheckBox>(window, CMainFrmSettingDlg::kAutoStartup)->setChecked(true);
    EXPECT_EQ(page->Apply(), -1);
    // The switch is stored only once its entry is in place, so the settings never claim a start
    // that was not set up.
    EXPECT_EQ(User(L"StartupParameter", L"AutoStartup"), L"(none)");
    EXPECT_EQ(User(L"StartupParameter", L"StartupMinimize"), L"flase");  // written before the entry
    ASSERT_EQ(prompts.asked.size(), 2u) << "the failed start with the session is told";
    // rfind with position 0 matches at the start only, so the text may go on after the id.
    EXPECT_EQ(prompts.asked[1].rfind("IDS_OSTREL_DLG_PLAYSETING_AUTOSTARTERR", 0), 0u) << prompts.asked[1];
    EXPECT_TRUE(page->CanApply()) << "the switch is still to be applied";
}

// The session autostart where it cannot be written (the autostart folder's place
// taken by a file): the settings dialog's OK tells why and stays open on the page,
// nothing is stored of the switch; once the place is free, OK stores it and closes.
TEST_F(SettingPageTest, AStartWithTheSessionThatCannotBeWrittenKeepsTheSettingsOpenAndSaysWhy)
{
    // Hides the fixture's member of the same name. User still reads the member, so the stored
    // settings are not looked up in this folder.
    QTemporaryDir config;
    // A plain file in the folder's place makes the write fail for a root user too, whom missing
    // permissions would not stop.
    QFile blocker(config.path() + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The page from SetUp is destroyed here together with its RecordingAutostart, so the member
    // autostart must not be used in the rest of this test.
    page = std::make_unique<CMainFrmSettingDlg>(std::make_unique<CXdgAutostartEntry>(config.path()), prompts,
                                                [] { return QString("/opt/player/Startup"); });
    // The dialog has the page's window made, so Open is not called. As a local it is destroyed
    // before the page it was given by plain pointer.
    idrenne::SettingsDialog dialog({page.get()});
    QWidget* window = page->Window();
    ASSERT_NE(window, nullptr) << "the page is the dialog's first";
    Control<QCheckBox>(window, CMainFrmSettingDlg::kAutoStartup)->setChecked(true);
    prompts.answers = {PromptAnswer::Ok};
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "OK keeps the settings open";
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].rfind("IDS_OSTREL_DLG_PLAYSETING_AUTOSTARTERR\n", 0), 0u) << prompts.asked[0];
    EXPECT_NE(prompts.asked[0].find("autostart"), std::string::npos) << "with the reason: " << prompts.asked[0];
    EXPECT_EQ(User(L"StartupParameter", L"AutoStartup"), L"(none)");
    // The tick survives the failure, so the second OK needs no new input.
    EXPECT_TRUE(Control<QCheckBox>(window, CMainFrmSettingDlg::kAutoStartup)->isChecked());

    ASSERT_TRUE(QFile::remove(config.path() + "/autostart"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(User(L"StartupParameter", L"AutoStartup"), L"true");
    EXPECT_TRUE(QFile::exists(config.path() + "/autostart/zv-velmora.desktop"));
}

TEST(AutostartEntry, DesktopEntryRunsTheQuotedProgramWithStart)
{
    // The quotes enclose the path alone; the argument stands behind them, or it would become part
    // of the program's name.
    EXPECT_EQ(CXdgAutostartEntry::ExecLine("/opt/zv player/Startup"), "\"/opt/zv player/Startup\" /start");
    // Two escapes lie on top of each other: inside quotes, the dollar and the quote mark each get
    // a backslash, then the desktop file's string rule doubles it. Each ends up behind two
    // backslashes in the file.
    EXPECT_EQ(CXdgAutostartEntry::ExecLine("/a$b\"c"), "\"/a\\\\$b\\\\\"c\" /start");
    // A percent sign would start a field code (%f, %u ...): it is doubled. A line end
    // would end the Exec key: it takes the string escape.
    struct Case {
        const char* executable;
        const char* exec;
    };
    // The path with %f%u comes out as %%f%%u, so the launcher puts nothing in. The line feed
    // becomes a single backslash and n, because it needs the string rule alone and not the
    // quoting.
    for (const Case& c : {Case{"/media/100%/Startup", "\"/media/100%%/Startup\" /start"},
                          Case{"/srv/%f%u/Startup", "\"/srv/%%f%%u/Startup\" /start"},
                          Case{"/srv/a\nb/Startup", "\"/srv/a\\nb/Startup\" /start"}}) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(CXdgAutostartEntry::ExecLine(QString::fromUtf8(c.executable)), QString::fromUtf8(c.exec));
    }

    QTemporaryDir config;
    CXdgAutostartEntry entry(config.path());
    QString error;
    ASSERT_TRUE(entry.Install("/opt/zv player/Startup", &error)) << error.toStdString();
    QFile file(entry.EntryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The line feeds on both sides make sure that Exec is a whole line with nothing behind the
    // argument.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/zv player/Startup\" /start\n")) << text.toStdString();
    file.close();
    EXPECT_TRUE(entry.Remove(&error));
    EXPECT_FALSE(QFile::exists(entry.EntryPath()));
    EXPECT_TRUE(entry.Remove(&error));  // nothing to remove is no failure
}
