/*
 * Tests the state file and the dialog for showing a notice text on the screens. The dialog reads
 * its state file in InitDialog, takes changes through its controls, and on Play writes the text
 * and state files before it asks the screen control to stop and then show. The fixture replaces
 * that control with callbacks that record the calls, and it supplies the language texts and the
 * resource folder. The screen count has to be set before InitDialog, which fills the list from it
 * and checks the saved index against it.
 */
#include "Dunmoray/views/ColorPicker.h"
#include "Dunmoray/views/NotifyManagerFile.h"
#include "Dunmoray/views/TextNotifyMangerDlg.h"

#include "ViewsTestEnvironment.h"
#include "common/SupportHelpers.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

using namespace dunmoray;

namespace {

// The items of a shipped language file: key -> text.
std::map<std::wstring, std::wstring> LanguageFileItems(const QString& path)
{
    std::map<std::wstring, std::wstring> items;
    QFile file(path);
    // A plain expectation, since the function returns a value and a fatal one needs a void
    // function. A file that cannot be opened is reported here, and the reading loop ends on the
    // reader's error.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"item") {
            const std::wstring key = xml.attributes().value(QStringLiteral("name")).toString().toStdWString();
            // The key is taken before this line because readElementText moves the reader on to the
            // end tag, where the start tag's attributes are gone. A key that occurs twice keeps
            // its last text.
            items[key] = xml.readElementText().toStdWString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return items;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Gives the four bytes of a number, lowest first, whatever the byte order of the machine: 6
// becomes 06 00 00 00 and -6 becomes FA FF FF FF.
std::string Le32(int32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

// Serializes the text into an archive in memory. The golden test appends these bytes, so it fixes
// the layout in front of the record but not the record's own layout.
std::string RecordOf(CLineTXTPropertyImpl& text)
{
    platform::CArchive archive = platform::CArchive::ForStoring();
    EXPECT_TRUE(text.Serialize(archive));
    return archive.Bytes();
}

// A text object whose record cannot be written.
class UnwritableText final : public IProperty {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int GetType() const override { return PROPERTY_LINE_TEXT; }
    const wchar_t* GetName() const override { return L""; }
    int SetName(const wchar_t*) override { return 0; }
    void SetId(int) override {}
    void SetOwner(void*) override {}
    int GetId() const override { return 0; }
    void* GetOwner() const override { return nullptr; }
    void SetSelected(bool) override {}
    bool IsSelected() const override { return false; }
    bool Serialize(platform::CArchive&) override { return false; }
};

class NotifyManagerTest : public ::testing::Test {
protected:
    NotifyManagerTest()
    {
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_SCREENNAME_ALL", L"All Screen");
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_FORMAT_SCREENNUM", L"Screen %d");
        env.SetText(L"Dunmoray", L"IDS_DLG_LINETXT_PLAY_TIME", L"(s)");
        env.SetText(L"Dunmoray", L"IDS_DLG_LINETXT_PLAY_COUNT", L"(times)");
        env.SetText(L"Dunmoray", L"IDS_DLG_LINETXT_ERROR", L"File access failure!");
        // The dialog writes its files here, and the path lies under the environment's user data
        // folder, so the environment has to exist first.
        std::filesystem::create_directories(CTextNotifyMangerDlg::ResourceFolder());
    }

    // Both callbacks report success and note the screen index they are given. They hold a pointer
    // to the fixture, so a dialog using them must not outlive it.
    ScreenNotifyControl Recording()
    {
        ScreenNotifyControl control;
        control.stop = [this](int index) {
            calls.push_back("stop " + std::to_string(index));
            return true;
        };
        control.show = [this](int index, IProperty* text) {
            calls.push_back("show " + std::to_string(index));
            shownText = text;
            return true;
        };
        return control;
    }

    ViewsTestEnvironment env;
    std::vector<std::string> calls;
    // Points at the text object inside a dialog; read it only while that dialog is alive.
    IProperty* shownText = nullptr;
    std::vector<std::wstring> messages;
};

TEST_F(NotifyManagerTest, StateFileGoldenBytes)
{
    CLineTXTPropertyImpl text;
    text.SetSpeed(77);
    const NotifyManagerState state {5, -6, 7, 2};
    const auto path = env.Folder() / "state.nic";
    ASSERT_TRUE(NotifyManagerFile::Save(path, {1, 6, 8}, state, text));

    // Four bytes of magic, three numbers of version and four of state make 32 bytes, and the
    // text's record follows. The state goes out as left, right and bottom margin, then the screen
    // index.
    const std::string expected = std::string(".nic", 4) + Le32(1) + Le32(6) + Le32(8) + Le32(5) + Le32(-6) + Le32(7) +
                                 Le32(2) + RecordOf(text);
    EXPECT_EQ(FileBytes(path), expected);
}

TEST_F(NotifyManagerTest, StateFileRoundTripIgnoresMagicAndVersion)
{
    CLineTXTPropertyImpl text;
    text.SetSpeed(150);
    text.SetPlayStyle(1);
    text.SetInEffect(12);
    text.SetEndMode(1);
    text.SetEndInfo(30);
    const auto path = env.Folder() / "state.nic";
    ASSERT_TRUE(NotifyManagerFile::Save(path, {9, 9, 9}, {1, 2, 3, 0}, text));
    // Another magic and version read just the same.
    std::string bytes = FileBytes(path);
    // Bytes 0 to 15 are the magic and the three version numbers. The left margin starts at byte
    // 16, so the values checked below are untouched.
    bytes.replace(0, 16, std::string("XXXX") + Le32(0) + Le32(-1) + Le32(77));
    ASSERT_TRUE(platform::WriteFileAtomically(path, bytes));

    NotifyManagerState state;
    CLineTXTPropertyImpl read;
    ASSERT_TRUE(NotifyManagerFile::Load(path, state, read));
    EXPECT_EQ(state.leftMargin, 1);
    EXPECT_EQ(state.rightMargin, 2);
    EXPECT_EQ(state.bottomMargin, 3);
    EXPECT_EQ(state.screenIndex, 0);
    EXPECT_EQ(read.GetSpeed(), 150);
    EXPECT_EQ(read.GetPlayStyle(), 1);
    EXPECT_EQ(read.GetInEffect(), 12);
    EXPECT_EQ(read.GetEndMode(), 1);
    int info = 0;
    EXPECT_EQ(*read.GetEndInfo(&info), 30);

    // A file cut inside the record keeps the values read before the cut.
    ASSERT_TRUE(platform::WriteFileAtomically(path, bytes.substr(0, 40)));
    NotifyManagerState cut;
    CLineTXTPropertyImpl partial;
    EXPECT_FALSE(NotifyManagerFile::Load(path, cut, partial));
    // The cut at 40 leaves the 32 leading bytes whole and 8 bytes of the record. The bottom
    // margin, bytes 24 to 27, is therefore read although Load returns false, so a caller that gets
    // false may find its state partly changed.
    EXPECT_EQ(cut.bottomMargin, 3);
    EXPECT_FALSE(NotifyManagerFile::Load(env.Folder() / "missing.nic", cut, partial));
}

TEST_F(NotifyManagerTest, AFailedWriteKeepsThePreviousFile)
{
    CLineTXTPropertyImpl text;
    const auto path = env.Folder() / "state.nic";
    ASSERT_TRUE(NotifyManagerFile::Save(path, {1, 0, 1}, {4, 4, 4, -1}, text));
    const std::string before = FileBytes(path);
    UnwritableText broken;
    EXPECT_FALSE(NotifyManagerFile::Save(path, {1, 0, 1}, {9, 9, 9, 1}, broken));
    // Save must learn that the record cannot be written before it touches the old file; otherwise
    // the margins of 9 or a shortened file would show up here.
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(NotifyManagerTest, ScreenListAndASavedIndexPastTheScreens)
{
    CLineTXTPropertyImpl text;
    // Written before the dialog exists, because InitDialog is what reads it.
    ASSERT_TRUE(NotifyManagerFile::Save(CTextNotifyMangerDlg::StateFile(), {1, 0, 1}, {0, 0, 0, 3}, text));
    CTextNotifyMangerDlg dialog(nullptr, Recording());
    dialog.SetScreenCount(2);
    dialog.InitDialog();
    // One row for all screens and one for each of the two screens, so a screen with index i is at
    // row i + 1.
    ASSERT_EQ(dialog.ScreenList()->count(), 3);
    EXPECT_EQ(dialog.ScreenList()->itemText(0), QStringLiteral("All Screen"));
    EXPECT_EQ(dialog.ScreenList()->itemText(2), QStringLiteral("Screen 2"));
    EXPECT_EQ(dialog.ScreenList()->currentIndex(), 0);
    // Two screens have the indexes 0 and 1, so the saved 3 is out of range and falls back to -1,
    // which stands for all screens at row 0.
    EXPECT_EQ(dialog.State().screenIndex, -1);
}

TEST_F(NotifyManagerTest, PlayWritesTheFilesAndShowsOnTheChosenScreen)
{
    {
        // This dialog ends with the block, so what the second one shows has to come from stored
        // values.
        CTextNotifyMangerDlg dialog(nullptr, Recording());
        dialog.SetScreenCount(3);
        dialog.InitDialog();
        dialog.TextEdit()->setPlainText(QStringLiteral("开业大吉\nline two"));
        dialog.MarginEdit(0)->setValue(10);
        dialog.MarginEdit(1)->setValue(20);
        dialog.MarginEdit(2)->setValue(30);
        dialog.SpeedEdit()->setValue(140);
        // Qt sends activated when a user picks a row, not when code sets the current one, so the
        // test emits it itself. Row 2 is the screen with index 1.
        emit dialog.ScreenList()->activated(2);
        dialog.BackgroundPicker()->ApplyColor(RGB(1, 2, 3));
        dialog.EndByTimeButton()->click();
        dialog.Play();

        // The screen is stopped before the new text is shown, and both calls get the index, not
        // the row.
        EXPECT_EQ(calls, (std::vector<std::string> {"stop 1", "show 1"}));
        ASSERT_EQ(shownText, &dialog.TextObject());
        // The text's owner pointer leads to the margins and height, so whoever is given the text
        // can find its placement. Both are reached through the dialog and are checked while it is
        // alive.
        EXPECT_EQ(shownText->GetOwner(), &dialog.Placement());
        EXPECT_EQ(dialog.Placement().left, 10);
        EXPECT_EQ(dialog.Placement().right, 20);
        EXPECT_EQ(dialog.Placement().bottom, 30);
        EXPECT_GT(dialog.Placement().height, 0);
        EXPECT_EQ(dialog.TextObject().GetSpeed(), 140);
        EXPECT_EQ(dialog.TextObject().GetBkColor(), static_cast<int>(RGB(1, 2, 3)));
        EXPECT_EQ(dialog.TextObject().GetEndMode(), 1);
        EXPECT_EQ(dialog.UnitLabel()->text(), QStringLiteral("(s)"));
        EXPECT_EQ(std::wstring(dialog.TextObject().GetFilePath()), CTextNotifyMangerDlg::TextFile().wstring());
        // GBK bytes of the text, lines ended as a text-mode file ends them.
        EXPECT_EQ(FileBytes(CTextNotifyMangerDlg::TextFile()),
                  std::string("\xBF\xAA\xD2\xB5\xB4\xF3\xBC\xAA\r\nline two"));
        dialog.Stop();
        EXPECT_EQ(calls.back(), "stop 1");
    }
    // Reopening shows the last text, margins, screen and settings.
    CTextNotifyMangerDlg again(nullptr, Recording());
    again.SetScreenCount(3);
    again.InitDialog();
    // The text has been through a GBK file with CR LF line ends: four characters of two bytes, the
    // line end and "line two" make 18 bytes. Reading has to undo both steps to give the same
    // string.
    EXPECT_EQ(again.TextEdit()->toPlainText(), QStringLiteral("开业大吉\nline two"));
    EXPECT_EQ(again.MarginEdit(2)->value(), 30);
    EXPECT_EQ(again.SpeedEdit()->value(), 140);
    // The stored index 1 is turned back into row 2.
    EXPECT_EQ(again.ScreenList()->currentIndex(), 2);
    EXPECT_EQ(again.BackgroundPicker()->GetColor(), RGB(1, 2, 3));
    EXPECT_TRUE(again.EndByTimeButton()->isChecked());
}

TEST_F(NotifyManagerTest, PlayModeSwitchesTheControls)
{
    CTextNotifyMangerDlg dialog(nullptr, Recording());
    dialog.InitDialog();
    ASSERT_EQ(dialog.EffectList()->count(), 45);
    emit dialog.PlayModeList()->activated(1);
    EXPECT_EQ(dialog.TextObject().GetPlayStyle(), 1);
    // Speed and effect are never enabled together here: style 1 turns the speed off and the effect
    // list on, and style 0 swaps them back.
    EXPECT_FALSE(dialog.SpeedEdit()->isEnabled());
    EXPECT_TRUE(dialog.EffectList()->isEnabled());
    emit dialog.EffectList()->activated(7);
    // The effect is stored as its row, with no offset, unlike the screen list.
    EXPECT_EQ(dialog.TextObject().GetInEffect(), 7);
    emit dialog.PlayModeList()->activated(0);
    EXPECT_EQ(dialog.TextObject().GetPlayStyle(), 0);
    EXPECT_TRUE(dialog.SpeedEdit()->isEnabled());
    EXPECT_FALSE(dialog.EffectList()->isEnabled());
}

TEST_F(NotifyManagerTest, AnUnwritableTextFileStopsThePlay)
{
    const std::filesystem::path folder = env.User().Data() / "TempResource";
    ASSERT_EQ(CTextNotifyMangerDlg::ResourceFolder(), folder);
    // With the folder gone and a plain file under its name, no file can be created below it. This
    // also holds for accounts that folder permissions would not stop.
    std::filesystem::remove_all(folder);
    { std::ofstream blocker(folder); }  // a file where the folder belongs
    CTextNotifyMangerDlg dialog(nullptr, Recording(), [this](const std::wstring& text) { messages.push_back(text); });
    dialog.InitDialog();
    dialog.TextEdit()->setPlainText(QStringLiteral("hello"));
    dialog.Play();
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test; the message may go on after the language text.
    EXPECT_EQ(messages[0].rfind(L"File access failure!", 0), 0u);
    // Not even a stop is recorded: the text file is written first, and its failure leaves what is
    // on the screen alone.
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotifyManagerTest, WithoutTheEditorPlayAndStopDoNothing)
{
    // A control with neither callback set. Play and Stop have to cope with that, and Play still
    // saves the state file.
    CTextNotifyMangerDlg dialog(nullptr, ScreenNotifyControl {});
    dialog.InitDialog();
    dialog.Play();
    dialog.Stop();
    EXPECT_TRUE(std::filesystem::exists(CTextNotifyMangerDlg::StateFile()));

    // Through the control interface: without the editor plug-in nothing is shown.
    const ScreenNotifyControl editor = ScreenNotifyControl::ThroughEditor();
    CLineTXTPropertyImpl text;
    // Stop and show both answer false for all screens, index -1, when there is no editor to pass
    // the call on to.
    EXPECT_FALSE(editor.stop(-1));
    EXPECT_FALSE(editor.show(-1, &text));
}

}  // namespace

// Loads each language file over the fixture's texts and opens a new dialog, so its labels and
// lists are filled from that language. The trace names the language in a failure message.
TEST_F(NotifyManagerTest, EveryShippedLanguageLabelsEveryControlAndFillsTheLists)
{
    for (const char* language : {"en-us", "zh-cn", "zh-tw"}) {
        SCOPED_TRACE(language);
        for (const auto& [key, text] :
             LanguageFileItems(QString::fromUtf8(DUNMORAY_LANGUAGE_FOLDER "/Dunmoray_%1.lang").arg(language)))
            env.SetText(L"Dunmoray", key, text);
        CTextNotifyMangerDlg dialog(nullptr, Recording());
        dialog.SetScreenCount(1);
        dialog.InitDialog();
        EXPECT_FALSE(dialog.windowTitle().isEmpty());
        int labelled = 0;
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            // Qt's combo and spin boxes have inner widgets of their own, which carry no control id
            // and are passed over here. The colour pickers are left out by type.
            if (!child->property(kControlIdProperty).isValid() || qobject_cast<CColorPicker*>(child))
                continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(child))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(child))
                text = button->text();
            else
                continue;
            ++labelled;
            EXPECT_FALSE(text.trimmed().isEmpty()) << "control " << child->property(kControlIdProperty).toInt();
        }
        // Keeps the loop from passing just because it found few or no controls to look at.
        EXPECT_GE(labelled, 20);
        EXPECT_FALSE(dialog.UnitLabel()->text().isEmpty());
        // The unit label follows the chosen end mode, so its text is checked before the switch and
        // again after it.
        emit dialog.EndByTimeButton()->clicked();
        EXPECT_FALSE(dialog.UnitLabel()->text().isEmpty());
        for (QComboBox* list : {dialog.PlayModeList(), dialog.EffectList(), dialog.ScreenList()}) {
            // A set keeps equal texts once, so two rows that read the same make it smaller than
            // the list: the 45 effects need 45 different texts.
            std::set<QString> texts;
            for (int i = 0; i < list->count(); ++i) {
                EXPECT_FALSE(list->itemText(i).isEmpty()) << i;
                texts.insert(list->itemText(i));
            }
            EXPECT_EQ(static_cast<int>(texts.size()), list->count()) << "each choice reads differently";
        }
        EXPECT_EQ(dialog.PlayModeList()->count(), 2);
        EXPECT_EQ(dialog.EffectList()->count(), 45);
    }
}
