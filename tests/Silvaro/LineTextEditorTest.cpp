// The single-line text editor over a real item: the file's line ends and limits, what
// closing writes and where, the controls that follow the play mode, and the files it
// refuses.
#include "PanelNotices.h"
#include "SilvaroTexts.h"

#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "common/editors/LineTXTEditDlg.h"
#include "common/editors/LineTextRules.h"
#include "platform/CodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Supplies the dialog with its captions by key. Tests compare reported messages with SilvaroText
// of the same key, so they check which message came up without repeating its wording; window
// titles are spelled out.
editors::TextLookup English()
{
    return [](const wchar_t* key) { return SilvaroText(key); };
}

// Each test gets its own temporary folder, item and message list. Dialogs opened one after another
// in a test work on the same item, so a later one starts from what the earlier one left there. The
// message callback holds the fixture's address, which is why dialogs live in the test body and end
// before the fixture does.
class LineTextEditorTest : public ::testing::Test {
protected:
    // m_dir is a member and so is ready before this body runs. The tests list this subfolder to
    // find the files the editor made, apart from those they wrote themselves.
    LineTextEditorTest() { QDir().mkpath(Path("resources")); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Opened without text mode, so the bytes reach the disk with no line-end translation. A failed
    // ASSERT here leaves only this function, not the calling test.
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, so only a comparison with non-empty bytes
    // also proves that the file exists.
    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<editors::CLineTXTEditDlg> Open()
    {
        // The callback drops its first argument and keeps the text, in order, so a test can count
        // the reports and look at each.
        auto dialog = std::make_unique<editors::CLineTXTEditDlg>(
            item, English(), nullptr, [this](const std::wstring&, const std::wstring& text) { messages.push_back(text); });
        dialog->SetResourceFolder(Path("resources").toStdString());
        return dialog;
    }
    // Both the object name and the type must match; asking for QWidget accepts any control. A miss
    // is recorded as a failure with the name and gives null, and callers use the pointer at once,
    // so the names must be those the dialog sets.
    template <typename T>
    static T* Child(QWidget& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QLatin1String(name));
        if (!found)
            ADD_FAILURE() << "no child " << name;
        return found;
    }

    QTemporaryDir m_dir;
    CLineTXTPropertyImpl item;
    std::vector<std::wstring> messages;
};

}  // namespace

TEST(LineTextRulesTest, LineEndsAreOneCrLfOnDiskAndOneLfInTheBox)
{
    // A CR LF pair, a lone CR and a lone LF each count as one line end and become one CR LF.
    // Nothing is added to a text that does not end in a line end.
    const struct {
        std::wstring text;
        std::string bytes;
    } writes[] = {
        {L"one\ntwo", "one\r\ntwo"},
        {L"one\r\ntwo\n", "one\r\ntwo\r\n"},  // never CR CR LF
        {L"lone\rcr", "lone\r\ncr"},
        {L"", ""},
    };
    for (const auto& w : writes)
        EXPECT_EQ(editors::LineTextFileBytes(w.text), w.bytes);
    // A run of CRs before an LF is a single line end: three CRs and an LF give one LF, not four
    // empty lines. A CR with no LF after it, in the middle or at the end, also becomes an LF.
    const struct {
        std::string bytes;
        std::wstring text;
    } reads[] = {
        {"one\r\ntwo", L"one\ntwo"},
        {"one\r\r\r\ntwo", L"one\ntwo"},  // CRs gathered by older saves
        {"one\ntwo\r", L"one\ntwo\n"},
        {"a\rb", L"a\nb"},
    };
    for (const auto& r : reads) {
        const auto read = editors::LineTextFromBytes(r.bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->text, r.text);
        EXPECT_FALSE(read->cut);
    }
    // An Open and Save cycle changes nothing.
    const std::string once = editors::LineTextFileBytes(editors::LineTextFromBytes("x\r\ny\r\n")->text);
    // The second pass runs over the output of the first, so repeated saving must not gather extra
    // CRs.
    EXPECT_EQ(editors::LineTextFileBytes(editors::LineTextFromBytes(once)->text), "x\r\ny\r\n");
    // The length is given because a std::string made from the bare literal would stop at the zero
    // byte and hold only "bin". With all 7 bytes the zero is seen and the content is refused.
    EXPECT_FALSE(editors::LineTextFromBytes(std::string("bin\0ary", 7)).has_value());
}

TEST(LineTextRulesTest, TheLimitCountsCharactersNotBytes)
{
    // 10,000 bytes of a double-byte text: 5,000 characters, all kept.
    struct CodePageGuard {
        // The code page is process-wide, so it is saved here and put back by the destructor, even
        // when an ASSERT leaves the test early. Other tests would otherwise convert text with 936.
        int saved = platform::AnsiCodePage();
        ~CodePageGuard() { platform::SetAnsiCodePage(saved); }
    } guard;
    ASSERT_TRUE(platform::SetAnsiCodePage(936));
    const std::string gbk = platform::WideToAnsiString(std::wstring(5000, L'\u4E2D'));
    // Makes sure the case means something: at two bytes each, 5,000 characters are 10,000 bytes,
    // above the limit of 8192 if bytes were counted and below it in characters.
    ASSERT_EQ(gbk.size(), 10000U);
    auto read = editors::LineTextFromBytes(gbk);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, std::wstring(5000, L'\u4E2D'));
    EXPECT_FALSE(read->cut);
    // What the box holds (8192 characters) is written and read back whole.
    const std::wstring full(editors::kLineTextLimit, L'\u6587');
    read = editors::LineTextFromBytes(editors::LineTextFileBytes(full));
    EXPECT_EQ(read->text, full);
    EXPECT_FALSE(read->cut);
    // Here one byte is one character, so the last 1,808 of the 10,000 are dropped and the flag is
    // set.
    read = editors::LineTextFromBytes(std::string(10000, 'a'));
    EXPECT_EQ(read->text.size(), editors::kLineTextLimit);
    EXPECT_TRUE(read->cut);
}

TEST_F(LineTextEditorTest, ANewTextGoesToANewFileAndAnOpenedOneIsRewrittenInPlace)
{
    {
        // The inner block destroys this dialog before the folder is listed and before the next one
        // opens on the same item.
        auto dialog = Open();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Single-line Text editor"));
        dialog->Editor()->insertPlainText(QStringLiteral("first\nsecond"));
        dialog->accept();
    }
    // The middle of the generated name is not known, so the file is found by listing the folder.
    // The size must be asserted first, since front() on an empty list is undefined.
    const QStringList made = QDir(Path("resources")).entryList(QDir::Files);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.front().startsWith("singlerow_text_") && made.front().endsWith(".txt"));
    const QString file = Path("resources/" + made.front());
    // The item holds the full path; that is how the next dialog finds the text again.
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), file);
    EXPECT_EQ(Read(file), QByteArray("first\r\nsecond"));

    auto dialog = Open();
    EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(dialog->windowTitle(), QFileInfo(file).fileName() + " - Single-line Text editor");
    // appendPlainText starts a new paragraph, so a line end comes before "third" although none is
    // written here.
    dialog->Editor()->appendPlainText(QStringLiteral("third"));
    dialog->accept();
    EXPECT_EQ(Read(file), QByteArray("first\r\nsecond\r\nthird"));
    EXPECT_EQ(QDir(Path("resources")).entryList(QDir::Files).size(), 1);

    // Saved under a name without extension: ".txt" is added.
    auto again = Open();
    // The chooser stands in for the file dialog. Saving moves the item to the chosen file, outside
    // the resource folder, and the extension is already part of the path the item receives.
    again->SetSaveChooser([&] { return Path("plain").toStdWString(); });
    Child<QPushButton>(*again, "save")->click();
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("plain.txt"));
    EXPECT_EQ(Read(Path("plain.txt")), QByteArray("first\r\nsecond\r\nthird"));
}

TEST_F(LineTextEditorTest, ThePlayModeDecidesWhichControlsApplyAndEditsReachTheItem)
{
    // Set before Open, because the dialog takes the first state of its controls from the item.
    item.SetPlayStyle(1);
    item.SetOutEffectEnabled(false);
    auto dialog = Open();
    // Looks the control up on each call, so the answer is the state after the latest change.
    auto enabled = [&](const char* name) { return Child<QWidget>(*dialog, name)->isEnabled(); };
    EXPECT_FALSE(enabled("speed"));
    EXPECT_TRUE(enabled("inEffect") && enabled("inTime") && enabled("stayTime") && enabled("outEnable"));
    EXPECT_FALSE(enabled("outEffect") || enabled("outTime")) << "the exit controls follow the check box";

    auto* mode = Child<QComboBox>(*dialog, "playMode");
    mode->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to act as one.
    emit mode->activated(0);
    EXPECT_EQ(item.GetPlayStyle(), 0);
    EXPECT_TRUE(enabled("speed"));
    EXPECT_FALSE(enabled("inEffect") || enabled("outEnable") || enabled("stayTime"));

    auto* speed = Child<QLineEdit>(*dialog, "speed");
    const int before = item.GetSpeed();
    speed->setText(QStringLiteral("0"));
    // setText does not emit textEdited either; without this line the dialog would not hear of the
    // new value.
    emit speed->textEdited(speed->text());
    EXPECT_EQ(item.GetSpeed(), before) << "a speed below 1 is not stored";
    speed->setText(QStringLiteral("12"));
    emit speed->textEdited(speed->text());
    EXPECT_EQ(item.GetSpeed(), 12);

    // Back to mode 1, since mode 0 disables the exit check box along with the entry and showing
    // controls.
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    // setChecked needs no extra signal: a check box emits toggled for changes made in code too.
    Child<QCheckBox>(*dialog, "outEnable")->setChecked(true);
    EXPECT_TRUE(item.GetOutEffectEnabled());
    EXPECT_TRUE(enabled("outEffect") && enabled("outTime"));
    auto* stay = Child<QLineEdit>(*dialog, "stayTime");
    stay->setText(QStringLiteral("65535"));
    emit stay->textEdited(stay->text());
    // 65535 is 0xFFFF, which read as a signed 16-bit number is 65535 - 65536 = -1.
    EXPECT_EQ(item.GetStayTime(), -1) << "kept in 16 bits";
}

TEST_F(LineTextEditorTest, UnreadableAndBinaryFilesAreReportedAndChangeNothing)
{
    // The explicit length keeps the two zero bytes, which a QByteArray made from the bare literal
    // would lose.
    Write("binary.txt", QByteArray("\x89PNG\0\0", 6));
    Write("long.txt", QByteArray(9000, 'z'));
    item.SetFilePath(Path("missing.txt").toStdWString().c_str());
    auto dialog = Open();
    ASSERT_EQ(messages.size(), 1U);
    // rfind with start 0 can match only at the beginning, so this checks that the message starts
    // with the text of the key, whatever follows it.
    EXPECT_EQ(messages[0].rfind(SilvaroText(L"IDS_DLG_LINETXT_ERROR_READ"), 0), 0U);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Single-line Text editor"));
    EXPECT_TRUE(dialog->Editor()->toPlainText().isEmpty());

    // Gives the box something to lose: a refused file must leave the typed text as well as the
    // item's path alone.
    dialog->Editor()->insertPlainText(QStringLiteral("typed"));
    dialog->SetOpenChooser([&] { return Path("binary.txt").toStdWString(); });
    Child<QPushButton>(*dialog, "open")->click();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1].rfind(SilvaroText(L"IDS_DLG_LINETXT_ERROR_BINARY"), 0), 0U);
    EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("typed"));
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("missing.txt"));

    // A longer file is read up to the limit, and says so.
    dialog->SetOpenChooser([&] { return Path("long.txt").toStdWString(); });
    Child<QPushButton>(*dialog, "open")->click();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[2].rfind(SilvaroText(L"IDS_DLG_LINETXT_CUT"), 0), 0U);
    // 9,000 characters come down to 8,192. Unlike the binary file this one is loaded, so it
    // replaces "typed".
    EXPECT_EQ(dialog->Editor()->toPlainText().size(), 8192);
    // Typing beyond the limit is cut too.
    dialog->Editor()->moveCursor(QTextCursor::End);
    // The box is already full, so none of the four characters fits and the size stays the same.
    dialog->Editor()->insertPlainText(QStringLiteral("more"));
    EXPECT_EQ(dialog->Editor()->toPlainText().size(), 8192);
}

TEST_F(LineTextEditorTest, PreviewShowsTheCurrentTextFromAPrivateFileAndLeavesTheItemAsItWas)
{
    Write("own.txt", "stored");
    item.SetFilePath(Path("own.txt").toStdWString().c_str());
    std::vector<std::pair<IProperty*, QString>> sent;
    QByteArray shown;
    auto dialog = Open();
    // Runs inside the click, while the item points at the preview's file. Path and content must be
    // taken here, because closing restores the path and deletes the file.
    dialog->SetPreviewSender([&](IProperty* previewed) {
        sent.emplace_back(previewed, QString::fromWCharArray(item.GetFilePath()));
        shown = Read(sent.back().second);
    });
    dialog->Editor()->setPlainText(QStringLiteral("first\nsecond"));
    Child<QPushButton>(*dialog, "preview")->click();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].first, static_cast<IProperty*>(&item));
    EXPECT_EQ(QFileInfo(sent[0].second).absolutePath(), QFileInfo(Path("resources")).absoluteFilePath());
    EXPECT_EQ(shown, QByteArray("first\r\nsecond")) << "the file rules of the editor's own files";
    EXPECT_EQ(Read(Path("own.txt")), QByteArray("stored"));

    // Closing an edited text with reject writes it to the item's file, as the last test case
    // shows. Clearing the flag lets this close leave own.txt alone, so that only the preview's
    // clean-up is seen.
    dialog->Editor()->document()->setModified(false);
    dialog->reject();
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("own.txt"));
    EXPECT_EQ(Read(Path("own.txt")), QByteArray("stored"));
    EXPECT_FALSE(QFileInfo::exists(sent[0].second));
    EXPECT_TRUE(QDir(Path("resources")).entryList(QDir::Files).isEmpty());

    // An item whose file cannot be read points at it again after a preview.
    item.SetFilePath(Path("missing.txt").toStdWString().c_str());
    auto again = Open();
    // The path is left empty since only the number of calls counts here; sent still holds the
    // entry from the first dialog, hence 2 below.
    again->SetPreviewSender([&](IProperty* previewed) { sent.emplace_back(previewed, QString()); });
    Child<QPushButton>(*again, "preview")->click();
    EXPECT_EQ(sent.size(), 2U);
    again->reject();
    // The old path is put back as it was, whether or not a file exists there.
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("missing.txt"));
}

TEST_F(LineTextEditorTest, AChosenFontAndColoursReachTheItemAndACancelledChoiceChangesNothing)
{
    // Zeroed first, so the face name copied below without its terminator still ends in a zero and
    // whole structures can be compared.
    LOGFONTW before{};
    before.lfHeight = -16;
    before.lfWeight = 400;
    const std::u16string face = u"DejaVu Serif";
    std::copy(face.begin(), face.end(), before.lfFaceName);
    item.SetFont(&before);
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and must show as QColor(255, 0,
    // 0).
    item.SetTextColor(0x0000FF);
    item.SetBkColor(0x000000);
    auto dialog = Open();
    EXPECT_EQ(dialog->Editor()->font().family(), QStringLiteral("DejaVu Serif")) << "the item's font from the start";

    // An empty optional means the user cancelled. The choosers capture these variables by
    // reference, so assigning one later changes the answer of the same dialog.
    std::optional<LOGFONTW> fontAnswer;
    std::optional<COLORREF> colourAnswer;
    std::vector<COLORREF> offered;
    LOGFONTW fontOffered{};
    dialog->SetFontChooser([&](const LOGFONTW& initial) {
        fontOffered = initial;
        return fontAnswer;
    });
    dialog->SetColourChooser([&](COLORREF initial) {
        offered.push_back(initial);
        return colourAnswer;
    });
    auto swatch = [&](const char* name) {
        // Takes the pixel in the middle of the 16 by 16 icon, so a border round the swatch would
        // not matter.
        return QColor(Child<QPushButton>(*dialog, name)->icon().pixmap(16, 16).toImage().pixel(8, 8));
    };

    // Cancelled: nothing changes.
    Child<QPushButton>(*dialog, "font")->click();
    Child<QPushButton>(*dialog, "textColour")->click();
    Child<QPushButton>(*dialog, "bkColour")->click();
    EXPECT_EQ(fontOffered, before);
    EXPECT_EQ(offered, (std::vector<COLORREF>{0x0000FF, 0x000000}));
    EXPECT_EQ(*item.GetFont(), before);
    EXPECT_EQ(item.GetTextColor(), 0x0000FF);
    EXPECT_EQ(item.GetBkColor(), 0x000000);
    EXPECT_EQ(swatch("textColour"), QColor(255, 0, 0));

    // Chosen: the item keeps it, and the user sees it.
    LOGFONTW bold = before;
    bold.lfHeight = -24;
    bold.lfWeight = 700;
    // The new name is one character shorter than the old one. Without clearing, the last letter of
    // "DejaVu Serif" would stay and give "DejaVu Sansf".
    std::fill(std::begin(bold.lfFaceName), std::end(bold.lfFaceName), u'\0');
    const std::u16string sans = u"DejaVu Sans";
    std::copy(sans.begin(), sans.end(), bold.lfFaceName);
    fontAnswer = bold;
    Child<QPushButton>(*dialog, "font")->click();
    EXPECT_EQ(*item.GetFont(), bold);
    EXPECT_EQ(dialog->Editor()->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(dialog->Editor()->font().bold());

    colourAnswer = 0x00FF00;  // green
    Child<QPushButton>(*dialog, "textColour")->click();
    EXPECT_EQ(item.GetTextColor(), 0x00FF00);
    EXPECT_EQ(item.GetBkColor(), 0x000000) << "each button its own colour";
    colourAnswer = 0xFF0000;  // blue
    Child<QPushButton>(*dialog, "bkColour")->click();
    EXPECT_EQ(item.GetBkColor(), 0xFF0000);
    EXPECT_EQ(item.GetTextColor(), 0x00FF00);
    EXPECT_EQ(swatch("textColour"), QColor(0, 255, 0));
    EXPECT_EQ(swatch("bkColour"), QColor(0, 0, 255));
}

// Each change the editor writes into the item is told to the property panel at once,
// with the row of the item's single-line text rows that shows it; a control that
// changes nothing tells nothing.
TEST_F(LineTextEditorTest, EveryChangeOfTheItemIsToldToThePanelWithItsRow)
{
    // Starting values from which each first change below is a real one: the exit effect goes from
    // off to on and the alignment from 0 to 2. Mode 1 keeps the effect and time controls enabled.
    item.SetPlayStyle(1);
    item.SetOutEffectEnabled(false);
    item.SetAlign(0);
    Write("chosen.txt", "chosen");
    auto dialog = Open();
    PanelNotices panel;
    // Connected after Open, so only changes made through the controls are collected.
    dialog->SetPanelUpdate(panel.Sink());
    LOGFONTW font{};
    font.lfHeight = -20;
    dialog->SetFontChooser([&](const LOGFONTW&) { return std::optional<LOGFONTW>(font); });
    // Flipping the green byte always gives a colour other than the current one, so the choice can
    // never count as no change.
    dialog->SetColourChooser([](COLORREF initial) { return std::optional<COLORREF>(initial ^ 0x00FF00); });
    dialog->SetOpenChooser([this] { return Path("chosen.txt").toStdWString(); });
    dialog->SetSaveChooser([this] { return Path("saved.txt").toStdWString(); });
    auto type = [&](const char* name, const char* text) {
        auto* box = Child<QLineEdit>(*dialog, name);
        box->setText(QLatin1String(text));
        emit box->textEdited(box->text());
    };
    auto choose = [&](const char* name, int index) {
        auto* list = Child<QComboBox>(*dialog, name);
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    auto click = [&](const char* name) { Child<QPushButton>(*dialog, name)->click(); };
    // The cases run in order on one dialog and build on each other. The entry effect is chosen
    // twice to show that repeating it tells nothing, and the effects and times come before mode 0,
    // which disables them; speed comes after it. Each row is a single bit.
    const struct {
        const char* control;
        std::function<void()> change;
        std::vector<int> rows;  // told, in order
    } cases[] = {
        {"entry effect", [&] { choose("inEffect", 4); }, {32}},
        {"the same entry effect", [&] { choose("inEffect", 4); }, {}},
        {"entry time", [&] { type("inTime", "7"); }, {64}},
        {"showing time", [&] { type("stayTime", "30"); }, {128}},
        {"exit effect on", [&] { Child<QCheckBox>(*dialog, "outEnable")->setChecked(true); }, {256}},
        {"exit effect", [&] { choose("outEffect", 3); }, {512}},
        {"exit time", [&] { type("outTime", "8"); }, {1024}},
        {"alignment", [&] { choose("align", 2); }, {0x4000}},
        {"play mode", [&] { choose("playMode", 0); }, {2}},
        {"speed", [&] { type("speed", "40"); }, {4}},
        {"speed below 1", [&] { type("speed", "0"); }, {}},
        {"font", [&] { click("font"); }, {2048}},
        {"text colour", [&] { click("textColour"); }, {4096}},
        {"background colour", [&] { click("bkColour"); }, {8192}},
        {"open", [&] { click("open"); }, {1}},
        {"save", [&] { click("save"); }, {1}},
        {"text typed", [&] { dialog->Editor()->insertPlainText(QStringLiteral(" more")); }, {}},
        {"closed after typing", [&] { dialog->reject(); }, {}},  // rewrites saved.txt, the item's file
    };
    for (const auto& c : cases) {
        c.change();
        // The whole list is compared, so a missing, extra or repeated notice fails, and the
        // control's name says which case it was.
        EXPECT_EQ(panel.TakeRows(&item, c.control), c.rows) << c.control;
    }
    EXPECT_EQ(item.GetPlayStyle(), 0);
    EXPECT_EQ(item.GetSpeed(), 40);
    EXPECT_EQ(item.GetFont()->lfHeight, -20);
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("saved.txt"));
    // Proves that the reject in the last case did write the file, though it told the panel
    // nothing.
    EXPECT_TRUE(Read(Path("saved.txt")).contains("more"));
}
