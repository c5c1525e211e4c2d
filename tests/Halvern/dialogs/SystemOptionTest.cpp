// The sending card's configuration page on the simulated card: the three card
// tasks behind the prompt with their failures, the controls following the card,
// the configuration button by device type, and the password prompt in front of
// the colour-space configuration (accepted, refused, migrated from an enciphered
// file).

#include "DialogFixture.h"
#include "ScopedSettingsService.h"

#include "Halvern/dialogs/CSystemOptionDlg.h"
#include "Halvern/dialogs/ControllerPasswordGate.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/gate/Blowfish.h"
#include "support/InProcessHost.h"
#include "platform/AtomicFile.h"
#include "platform/LedCardFirmware.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace {

class SystemOptionTest : public DialogFixture {
protected:
    std::unique_ptr<CSystemOptionDlg> MakePage(std::function<std::unique_ptr<IPasswordCheck>()> check = {})
    {
        SystemOptionServices services;
        services.programFolder = ProgramFolder();
        services.passwordCheck = std::move(check);
        services.colourConfig = [this](ISenderCardControl* given, QWidget* parent) {
            colourOpenedFor = given;
            auto dialog = std::make_unique<QDialog>(parent);
            WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
            return dialog;
        };
        auto page = std::make_unique<CSystemOptionDlg>(services);
        page->SetPauseForTest(RecordPauses());
        page->SetControlDialog(control.get());
        return page;
    }

    // The password file of an older installation: the password enciphered as one
    // block under the key, then filler up to 64 bytes.
    void WriteLegacyFile(const std::string& password8, const std::string& key = "tawnibex")
    {
        std::array<unsigned char, 64> bytes{};
        for (size_t i = 0; i < 8 && i < password8.size(); ++i)
            bytes[i] = static_cast<unsigned char>(password8[i]);
        Blowfish(key).EncryptEcb(bytes.data(), bytes.data(), 8);
        std::ofstream(PasswordFile(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 64);
    }

    std::filesystem::path PasswordFile() const { return programFolder / "cst_auth.dat"; }

    std::unique_ptr<IPasswordCheck> Gate()
    {
        return std::make_unique<ControllerPasswordGate>(PasswordFile(), QByteArray("tawnibex"), RecordPauses());
    }

    // Opens the colour configuration and enters the passwords one after another
    // (the prompt is left with Exit after the last one when it is still open).
    void EnterPasswords(CSystemOptionDlg& page, std::vector<QString> entries)
    {
        messages = 0;
        WhenModal([this, entries](QWidget* modal) {
            auto* prompt = qobject_cast<Passwordauthentication*>(modal);
            ASSERT_NE(prompt, nullptr);
            prompt->SetMessageFunctionForTest([this](const QString& text, const QString&) {
                ++messages;
                lastMessage = text;
            });
            for (size_t i = 0; i < entries.size() && prompt->isVisible(); ++i) {
                prompt->PasswordEdit()->setText(entries[i]);
                prompt->EnterButton()->click();
            }
            if (prompt->isVisible())
                prompt->reject();
        });
        page.OnConfigure();
    }

    ISenderCardControl* colourOpenedFor = nullptr;
    int messages = 0;
    QString lastMessage;
};

}  // namespace

TEST_F(SystemOptionTest, CardTasksWriteTheCardOrPutTheControlBack)
{
    struct Case {
        const char* name;
        int task;
        bool fail;
        uint8_t avAfter;
        uint16_t modeAfter;
    };
    const Case cases[] = {
        {"backup on: no-signal picture off", CSystemOptionDlg::kDviBackup, false, 0x00, 0x40},
        {"backup refused by the card", CSystemOptionDlg::kDviBackup, true, 0xA0, 0x40},
        {"vertical", CSystemOptionDlg::kVertical, false, 0xA0, 0x20},
        {"vertical refused by the card", CSystemOptionDlg::kVertical, true, 0xA0, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCard(2);
        auto page = MakePage();
        page->RefreshFromDevice();
        ASSERT_FALSE(page->DviBackupCheck()->isChecked());
        ASSERT_TRUE(page->HorizontalRadio()->isChecked());
        if (c.fail)
            faults->FailHeaders(ledcard::kServiceWriteMemory, ledcard::kDirectionWrite, 1);
        (c.task == CSystemOptionDlg::kDviBackup ? static_cast<QAbstractButton*>(page->DviBackupCheck())
                                                 : page->VerticalRadio())
            ->click();
        EXPECT_EQ(page->TasksRun(), 1);
        EXPECT_EQ(page->Result(), c.fail ? -1 : 0);
        EXPECT_EQ(core->DialogState().frameMode, c.modeAfter) << "a refused write leaves the reported mode";
        EXPECT_EQ(core->DialogState().avFlag, c.avAfter);
        if (!c.fail) {
            EXPECT_EQ(card->Flash().Read(0x81824, 1)[0], c.avAfter) << "the parameter sector in flash";
        }
        EXPECT_EQ(page->DviBackupCheck()->isChecked(), c.task == CSystemOptionDlg::kDviBackup && !c.fail);
        EXPECT_EQ(page->HorizontalRadio()->isChecked(), c.modeAfter == 0x40);
        EXPECT_EQ(page->VerticalRadio()->isChecked(), c.modeAfter == 0x20);
        EXPECT_EQ(Pauses(), (std::vector<int>{20, 20, 1000})) << "start text, result text, then the close";
        pauses.clear();
    }
}

TEST_F(SystemOptionTest, ModeTheCardAlreadyHasStartsNothing)
{
    auto page = MakePage();
    page->RefreshFromDevice();
    card->Flash().ResetCounters();
    page->HorizontalRadio()->click();
    EXPECT_EQ(page->TasksRun(), 0);
    EXPECT_TRUE(page->HorizontalRadio()->isChecked());
    EXPECT_EQ(card->Flash().EraseCount(), 0);

    core->DialogState().frameMode = 0x20;
    core->DialogState().avFlag = 0;
    page->RefreshFromDevice();
    EXPECT_TRUE(page->VerticalRadio()->isChecked());
    EXPECT_TRUE(page->DviBackupCheck()->isChecked());
    page->VerticalRadio()->click();
    EXPECT_EQ(page->TasksRun(), 0);
}

TEST_F(SystemOptionTest, TaskWithoutControllerShowsOnlyTheStartAndPutsTheCheckBack)
{
    SystemOptionServices services;
    services.programFolder = ProgramFolder();
    CSystemOptionDlg page(services);
    page.SetPauseForTest(RecordPauses());
    page.DviBackupCheck()->click();
    EXPECT_EQ(page.TasksRun(), 1);
    EXPECT_FALSE(page.DviBackupCheck()->isChecked());
    EXPECT_EQ(Pauses(), (std::vector<int>{20, 1000}));
}

TEST_F(SystemOptionTest, ConfigurationButtonByDeviceType)
{
    {
        SystemOptionServices services;
        services.programFolder = ProgramFolder();
        CSystemOptionDlg page(services);
        page.show();
        EXPECT_TRUE(page.ConfigureButton()->isVisible()) << "no controller yet: both stay";
        EXPECT_FALSE(page.DetectButton()->isVisible());
    }
    for (int type : {2, 3}) {
        StartCard(type);
        auto page = MakePage();
        page->show();
        page->ApplyDeviceType();
        EXPECT_EQ(page->ConfigureButton()->isVisible(), type == 3) << type;
        EXPECT_EQ(page->ConfigureLabel()->isVisible(), type == 3) << type;
        if (type == 3) {
            EXPECT_EQ(page->ConfigureLabel()->text(), QStringLiteral("IDS_MCBMAN_SYSTEM_SENDERCONFIG_COLOR_CONFIG"));
        }
    }
}

TEST_F(SystemOptionTest, OtherDeviceTypesOpenTheLogoDialogWithoutPassword)
{
    auto page = MakePage([] {
        ADD_FAILURE() << "no password for this type";
        return std::unique_ptr<IPasswordCheck>();
    });
    QWidget* opened = nullptr;
    WhenModal([&](QWidget* modal) {
        opened = modal;
        static_cast<QDialog*>(modal)->reject();
    });
    page->OnConfigure();
    EXPECT_EQ(opened, &page->LogoDialog());
    EXPECT_EQ(colourOpenedFor, nullptr);
}

TEST_F(SystemOptionTest, EnciphericFileMigratedThenOnlyTheExactPasswordOpens)
{
    StartCard(3);
    WriteLegacyFile("Abc12345");
    auto page = MakePage([this] { return Gate(); });

    EnterPasswords(*page, {QStringLiteral("abc12345"), QStringLiteral("Abc1234"), QStringLiteral("Abc12345")});
    EXPECT_EQ(messages, 2) << "letter case and a short entry refused";
    EXPECT_EQ(lastMessage, QStringLiteral("IDS_MCBMAN_PWD_INVALID"));
    EXPECT_EQ(colourOpenedFor, control.get());
    EXPECT_EQ(Pauses(), (std::vector<int>{1000, 2000})) << "a growing pause after each failure";

    std::string stored;
    ASSERT_TRUE(platform::ReadWholeFile(PasswordFile(), stored));
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << "the enciphered file now holds the hash";
    EXPECT_EQ(stored.find("Abc12345"), std::string::npos);

    // Opened again: the migrated file still takes the password, the pause starts over.
    colourOpenedFor = nullptr;
    pauses.clear();
    EnterPasswords(*page, {QStringLiteral("Abc12345")});
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(colourOpenedFor, control.get());
    EXPECT_TRUE(Pauses().empty());
}

TEST_F(SystemOptionTest, NoUsablePasswordRefusesEveryEntry)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no file", [] {}},
        {"first deciphered byte zero", [this] { WriteLegacyFile(std::string(8, '\0')); }},
        {"file shorter than a block", [this] { std::ofstream(PasswordFile(), std::ios::binary) << "abc"; }},
        {"enciphered under another key", [this] { WriteLegacyFile("Abc12345", "otherkey"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCard(3);
        std::filesystem::remove(PasswordFile());
        c.prepare();
        auto page = MakePage([this] { return Gate(); });
        colourOpenedFor = nullptr;
        EnterPasswords(*page, {QString(), QStringLiteral("Abc12345")});
        EXPECT_EQ(messages, 2);
        EXPECT_EQ(colourOpenedFor, nullptr);
    }
}

TEST_F(SystemOptionTest, RemovedControllerEndsTheOpenFlashStateDialog)
{
    auto page = MakePage();
    bool polled = false;
    WhenModal([&](QWidget* modal) {
        ASSERT_EQ(modal, &page->FlashStatusDialog());
        polled = page->FlashStatusDialog().Polling();
        page->CloseChildDialogs();
    });
    page->OnDataStatus();
    EXPECT_TRUE(polled);
    EXPECT_FALSE(page->FlashStatusDialog().isVisible());
    EXPECT_FALSE(page->FlashStatusDialog().Polling());
    page->FlashStatusDialog().OnTimer();
    EXPECT_EQ(page->FlashStatusDialog().ControlUpdates(), 0) << "no partner any more";
}

TEST_F(SystemOptionTest, KeyOfEncipheredFilesIsAModuleSetting)
{
    MemorySettingsService files;
    SettingsServicePlugin plugin(&files);
    InProcessHost host;
    host.Register(&plugin);
    SetPluginHost(&host);
    ResetSupportCachesForTest();
    struct Case {
        const wchar_t* configured;  // null: no setting
        const char* fileKey;
    };
    const Case cases[] = {{nullptr, "tawnibex"}, {L"", "tawnibex"}, {L"otherkey", "otherkey"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileKey);
        files.system.clear();
        if (c.configured)
            files.system[L"SettingsPassword/LegacyKey"] = c.configured;
        WriteLegacyFile("Secret12", c.fileKey);
        ControllerPasswordGate gate(PasswordFile(), ControllerPasswordGate::ConfiguredLegacyKey(), RecordPauses());
        EXPECT_TRUE(gate.Check(L"Secret12"));
    }
    SetPluginHost(nullptr);
    ResetSupportCachesForTest();
}
