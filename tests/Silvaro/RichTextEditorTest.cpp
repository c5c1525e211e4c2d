// The rich-text editor over a real text item: what closing writes and where, the
// format commands, files LibreOffice reads back (as text and as PDF) and files
// LibreOffice wrote, and the files it refuses.
#include "PanelNotices.h"
#include "SilvaroTexts.h"

#include "Dunmoray/model/TextPropertyImpl.h"
#include "common/editors/EditTextDlg.h"
#include "common/editors/FontListRules.h"
#include "common/rtf/RtfCodec.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Looks every text key up through SilvaroText, so what a dialog shows can be compared with the
// English wording, such as the title "notes.txt - Text editor" further down.
editors::TextLookup English()
{
    return [](const wchar_t* key) { return SilvaroText(key); };
}

// Gives each test a temporary folder, one text item and a record of the messages shown. The dialog
// works on the item by reference, so a test sets up the item, opens a dialog on it and reads the
// item again afterwards.
class RichTextEditorTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function with a value
    // and a constructor cannot do that.
    RichTextEditorTest() { EXPECT_TRUE(m_dir.isValid()); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Takes a name inside the temporary folder, whereas Read takes a full path. The file is closed
    // when the function returns, so the bytes are on disk before an editor opens it. A failed open
    // ends this helper but not the test that called it.
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened and an empty file both give an empty array, so a test that
    // needs the difference must check for existence itself.
    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The dialog loads the item's file while it is being built, so a test that wants a file opened
    // calls item.SetFilePath before this. A path set afterwards changes the item and leaves the
    // editor's text alone.
    std::unique_ptr<editors::CEditTextDlg> Open()
    {
        // The callback keeps the second string, the message itself, and drops the first. It
        // captures the fixture, so the dialog must not outlive the test body.
        auto dialog = std::make_unique<editors::CEditTextDlg>(
            item, English(), nullptr, [this](const std::wstring&, const std::wstring& text) { messages.push_back(text); });
        // New texts and preview files go to this folder, which keeps them inside the temporary
        // folder and lets Resources() count them.
        dialog->SetResourceFolder(Path("resources").toStdString());
        QDir().mkpath(Path("resources"));
        return dialog;
    }
    // Finds the action by its object name. An unknown name gives null, which the tests dereference
    // unchecked, so renaming an action in the dialog means renaming it here too.
    static QAction* Action(QWidget& dialog, const char* name) { return dialog.findChild<QAction*>(QLatin1String(name)); }
    // Lists plain files only. A folder that does not exist gives an empty list, just as an empty
    // one does.
    QStringList Resources() const { return QDir(Path("resources")).entryList(QDir::Files); }

    // LibreOffice run headless on a private profile; the converted file's path, or
    // empty when it failed.
    QString Convert(const QString& file, const QString& to, const QString& suffix)
    {
        // An absent program and a failed conversion both end in an empty path. Callers repeat this
        // lookup to skip the test in the first case and fail it in the second.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            return {};
        QProcess office;
        // The private profile keeps this run apart from a LibreOffice the user already has open,
        // which could otherwise take over the request, and from the user's settings.
        office.start(QStringLiteral("soffice"),
                     {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(Path("profile")).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), to,
                      QStringLiteral("--outdir"), Path("out"), file});
        // Waits up to three minutes, since a first start has to build the profile. The wait also
        // returns false when the process could not be started.
        if (!office.waitForFinished(180000) || office.exitCode() != 0)
            return {};
        // The output keeps the input's name up to its last dot: written.rtf converted with suffix
        // txt is looked for as out/written.txt.
        const QString out = QDir(Path("out")).filePath(QFileInfo(file).completeBaseName() + "." + suffix);
        // An exit code of 0 is not taken as proof of a result; the file itself must be there.
        return QFileInfo::exists(out) ? out : QString();
    }

    // Declared first and so destroyed last: the folder and all files in it are removed after the
    // item is gone.
    QTemporaryDir m_dir;
    CTextPropertyImpl item;
    std::vector<std::wstring> messages;
};

// The formats of the fragment that holds `text`.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text)
{
    // A fragment is a run of characters with one format, so text that crosses a format change is
    // not found. Callers therefore ask for a word inside one run; the first match wins, and a miss
    // fails the test but lets it go on with an empty format.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    ADD_FAILURE() << "no fragment with " << text.toStdString();
    return {};
}

// Null means either that the paragraph is in no list or that no paragraph holds the text. A test
// that expects null should check separately that the text is there.
QTextList* ListOf(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block.textList();
    return nullptr;
}

// Selects the first match from the start of the document. The search ignores case, as
// QTextDocument::find does by default.
void Select(QTextEdit& edit, const QString& text)
{
    QTextCursor cursor = edit.document()->find(text);
    ASSERT_FALSE(cursor.isNull()) << text.toStdString();
    edit.setTextCursor(cursor);
}

}  // namespace

TEST_F(RichTextEditorTest, ANewTextIsWrittenToANewFileInTheUsersResourceFolder)
{
    auto dialog = Open();
    // An insertion marks the document as modified, and that mark is what makes closing write a
    // file; the third dialog below has none and writes nothing.
    dialog->Editor()->insertPlainText(QStringLiteral("Hello wall"));  // typed
    dialog->accept();
    ASSERT_EQ(Resources().size(), 1);
    const QString written = Resources().front();
    EXPECT_TRUE(written.startsWith("text_") && written.endsWith(".rtf")) << written.toStdString();
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("resources/" + written));
    QTextDocument back;
    ASSERT_TRUE(rtf::ReadRtf(Read(Path("resources/" + written)), back));
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Hello wall"));

    // A second new item gets a file of its own.
    CTextPropertyImpl other;
    // Built by hand because Open() is tied to the fixture's item. It shares the resource folder
    // with the first dialog, so the two new files must get different names.
    editors::CEditTextDlg second(other, English());
    second.SetResourceFolder(Path("resources").toStdString());
    second.Editor()->insertPlainText(QStringLiteral("Other"));
    second.accept();
    EXPECT_EQ(Resources().size(), 2);
    // Closed without a change, nothing is written.
    CTextPropertyImpl untouched;
    editors::CEditTextDlg third(untouched, English());
    third.SetResourceFolder(Path("resources").toStdString());
    third.accept();
    EXPECT_EQ(Resources().size(), 2);
    EXPECT_NE(QString::fromWCharArray(other.GetFilePath()), QString::fromWCharArray(item.GetFilePath()));
}

// A new item's ground is black: what the user types shows in red on it, in the editor
// and in the file the screen is drawn from (black on black could not be seen).
TEST_F(RichTextEditorTest, ANewTextIsTypedInRedOnTheItemsGround)
{
    item.SetBkColor(0x000000);
    auto dialog = Open();
    dialog->resize(620, 440);
    dialog->show();
    QTextEdit* edit = dialog->Editor();
    edit->setFocus();
    // Inserted one character at a time, so the red has to hold from one insertion to the next, not
    // just for the first.
    for (const QChar c : QStringLiteral("HELLO WORLD"))
        edit->insertPlainText(QString(c));  // typed
    QCoreApplication::processEvents();

    // Grabs the viewport rather than the whole editor, which leaves the frame and scroll bars out
    // of the pixel count.
    const QImage seen = edit->viewport()->grab().toImage();
    int red = 0, other = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const QColor c = seen.pixelColor(x, y);
            // Sorts pixels by brightness: (255, 0, 0) counts as red, a blended edge such as (100,
            // 0, 0) as other, and anything with no channel above 40, such as (30, 0, 0), counts as
            // ground and in neither sum.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++red;
            else if (c.red() > 40 || c.green() > 40 || c.blue() > 40)
                ++other;
        }
    EXPECT_GT(red, 40) << "the text shows in red";
    EXPECT_LT(other, red) << "on the black ground (the cursor and edges aside)";
    const QTextCharFormat typed = FormatOf(*edit->document(), QStringLiteral("HELLO"));
    EXPECT_EQ(typed.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(typed.fontPointSize(), 10);

    dialog->accept();
    ASSERT_EQ(Resources().size(), 1);
    QTextDocument back;
    ASSERT_TRUE(rtf::ReadRtf(Read(Path("resources/" + Resources().front())), back));
    EXPECT_EQ(FormatOf(back, QStringLiteral("HELLO")).foreground().color(), QColor(255, 0, 0))
        << "the file the screen is drawn from holds the colour";
}

TEST_F(RichTextEditorTest, PlainTextOpensRedAndStaysUntouchedWhileAnUpperCaseRtfIsRewritten)
{
    Write("notes.txt", "first line\nsecond line");
    item.SetFilePath(Path("notes.txt").toStdWString().c_str());
    {
        // The scope destroys this dialog before the item is given its second file, so the two
        // editors never share the item.
        auto dialog = Open();
        EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("first line\nsecond line"));
        EXPECT_EQ(FormatOf(*dialog->Editor()->document(), "second").foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("notes.txt - Text editor"));
        dialog->Editor()->append(QStringLiteral("third"));
        dialog->accept();
    }
    // The plain file keeps its two lines even though a third was added: the edited text went to a
    // new RTF file in the resource folder, and the item now points there.
    EXPECT_EQ(Read(Path("notes.txt")), QByteArray("first line\nsecond line"));
    ASSERT_EQ(Resources().size(), 1);
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("resources/" + Resources().front()));

    QTextDocument bold;
    // The lambda is called on the spot to build the bold format, so the document starts with one
    // bold run.
    QTextCursor(&bold).insertText(QStringLiteral("Loud"), [] {
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        return f;
    }());
    // The upper-case ending is the point of this half: it must still be recognised as RTF, both to
    // open with its formatting and to be saved back in place.
    Write("LOUD.RTF", rtf::WriteRtf(bold));
    item.SetFilePath(Path("LOUD.RTF").toStdWString().c_str());
    auto dialog = Open();
    EXPECT_EQ(FormatOf(*dialog->Editor()->document(), "Loud").fontWeight(), QFont::Bold) << "opens formatted";
    QTextCursor end(dialog->Editor()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" and clear"));
    dialog->accept();
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("LOUD.RTF"));
    QTextDocument back;
    ASSERT_TRUE(rtf::ReadRtf(Read(Path("LOUD.RTF")), back));
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Loud and clear"));
    // The one file counted here is the one the plain text left behind in the first half.
    EXPECT_EQ(Resources().size(), 1) << "no new file for an RTF item";
}

TEST_F(RichTextEditorTest, FormatCommandsChangeOnlyTheirOwnStyle)
{
    auto dialog = Open();
    QTextEdit& edit = *dialog->Editor();
    edit.setPlainText(QStringLiteral("alpha beta"));
    Select(edit, "alpha");
    Action(*dialog, "bold")->trigger();
    Action(*dialog, "italic")->trigger();
    // Triggering a checkable action flips its state, so the button must show bold as on before the
    // next trigger can switch bold off. The check after this line makes sure of that.
    Select(edit, "alpha");
    EXPECT_TRUE(Action(*dialog, "bold")->isChecked());
    Action(*dialog, "bold")->trigger();  // bold off: italic stays
    const QTextCharFormat alpha = FormatOf(*edit.document(), "alpha");
    EXPECT_LT(alpha.fontWeight(), QFont::Bold);
    EXPECT_TRUE(alpha.fontItalic());
    EXPECT_FALSE(FormatOf(*edit.document(), "beta").fontItalic());

    // The alignment buttons are a group; clicking the checked one changes nothing.
    Action(*dialog, "alignCenter")->trigger();
    // The mask leaves only the horizontal part, since the alignment value can carry other flags as
    // well.
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    Action(*dialog, "alignCenter")->trigger();
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(Action(*dialog, "alignCenter")->isChecked());
    EXPECT_FALSE(Action(*dialog, "alignLeft")->isChecked());
    Action(*dialog, "alignRight")->trigger();
    EXPECT_TRUE(Action(*dialog, "alignRight")->isChecked());
    EXPECT_FALSE(Action(*dialog, "alignCenter")->isChecked());

    // Bullets toggle.
    Action(*dialog, "bullets")->trigger();
    EXPECT_NE(edit.textCursor().currentList(), nullptr);
    Action(*dialog, "bullets")->trigger();
    EXPECT_EQ(edit.textCursor().currentList(), nullptr);

    // The background colour is the item's, written at once.
    dialog->SetColourChooser([](const QColor&) { return std::optional<QColor>(QColor(0, 0, 255)); });
    dialog->findChild<QPushButton*>(QStringLiteral("bkColour"))->click();
    // A COLORREF holds blue in its third byte and red in its lowest, so QColor(0, 0, 255) becomes
    // 0xFF0000. The dialog has not been closed yet, which shows that the colour does not wait for
    // accept().
    EXPECT_EQ(item.GetBkColor(), 0xFF0000) << "blue as COLORREF";
}

TEST_F(RichTextEditorTest, LibreOfficeReadsWhatTheEditorWrote)
{
    auto dialog = Open();
    QTextEdit& edit = *dialog->Editor();
    QTextCursor cursor(edit.document());
    QTextCharFormat bold;
    // The families are named explicitly because the PDF check at the end looks for exactly these
    // two faces.
    bold.setFontFamilies({QStringLiteral("DejaVu Sans")});
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    QTextCharFormat italic;
    italic.setFontFamilies({QStringLiteral("DejaVu Serif")});
    italic.setFontItalic(true);
    italic.setForeground(QColor(0, 0, 200));
    cursor.insertText(QStringLiteral("Bold red words"), bold);
    cursor.insertText(QStringLiteral(" and italic blue words"), italic);
    cursor.insertBlock();
    // Turns the current, still empty paragraph into the first list item. The insertBlock after it
    // carries the list on to the second item.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("First point"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Second point"), italic);
    cursor.insertBlock();
    // A new block stays in the list by itself; a default block format carries no list and so ends
    // it.
    cursor.setBlockFormat(QTextBlockFormat());  // out of the list
    cursor.insertText(QStringLiteral("After the list"), italic);
    ASSERT_TRUE(dialog->SaveFile(Path("written.rtf").toStdWString()));

    // Names the UTF-8 filter, so that the bytes can be decoded as UTF-8 below whatever the
    // system's locale is.
    const QString text = Convert(Path("written.rtf"), QStringLiteral("txt:Text (encoded):UTF8"), "txt");
    if (text.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    ASSERT_FALSE(text.isEmpty()) << "LibreOffice could not read the editor's RTF";
    // The leading byte order mark is not white space, so trimming would keep it and the first line
    // would not compare equal.
    QStringList lines = QString::fromUtf8(Read(text)).remove(QChar(0xFEFF)).split('\n');
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // Fatal, because the lines are indexed from 0 to 3 below.
    ASSERT_EQ(lines.size(), 4) << QString::fromUtf8(Read(text)).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Bold red words and italic blue words"));
    // Which bullet character and spacing the text export uses is left open; something must stand
    // before the item's text.
    EXPECT_TRUE(lines[1].endsWith("First point") && lines[1] != "First point") << "a bullet before the item";
    EXPECT_TRUE(lines[2].endsWith("Second point") && lines[2] != "Second point");
    EXPECT_EQ(lines[3], QStringLiteral("After the list"));

    // Printed, the two faces are embedded in their bold and italic cuts.
    const QString pdf = Convert(Path("written.rtf"), QStringLiteral("pdf"), "pdf");
    ASSERT_FALSE(pdf.isEmpty());
    const QByteArray printed = Read(pdf);
    EXPECT_TRUE(printed.startsWith("%PDF"));
    EXPECT_TRUE(printed.contains("DejaVuSans-Bold")) << "the bold face is printed";
    EXPECT_TRUE(printed.contains("DejaVuSerif-Italic")) << "the italic face is printed";
}

TEST_F(RichTextEditorTest, AnRtfWrittenByLibreOfficeOpensWithItsTextAndStyles)
{
    Write("source.html", "<html><body><p><b>Strong start</b> then <i>slanted</i> and "
                         "<span style=\"color:#ff0000\">red text</span></p>"
                         "<ul><li>one item</li><li>two item</li></ul></body></html>");
    const QString made = Convert(Path("source.html"), QStringLiteral("rtf:Rich Text Format"), "rtf");
    if (made.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    ASSERT_FALSE(made.isEmpty()) << "LibreOffice could not write the RTF";
    item.SetFilePath(made.toStdWString().c_str());
    auto dialog = Open();
    EXPECT_TRUE(messages.empty());
    const QTextDocument& document = *dialog->Editor()->document();
    const QString plain = document.toPlainText();
    // Checks the sentence on the plain text because it spans several formats, which FormatOf
    // cannot match as one piece.
    EXPECT_TRUE(plain.contains("Strong start then slanted and red text")) << plain.toStdString();
    EXPECT_GE(FormatOf(document, "Strong").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(document, "slanted").fontItalic());
    // The word after the bold run proves that bold ends where it should, not just that it begins.
    EXPECT_LT(FormatOf(document, "then").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(document, "red text").foreground().color(), QColor(255, 0, 0));
    QTextList* list = ListOf(document, "one item");
    ASSERT_NE(list, nullptr) << "the list items are a bullet list";
    // The same list object for both items: two lists of one item each would fail here.
    EXPECT_EQ(ListOf(document, "two item"), list);
    EXPECT_EQ(ListOf(document, "Strong"), nullptr);
    EXPECT_FALSE(plain.contains(QChar(0x2022))) << "the drawn bullet is not text";
}

TEST_F(RichTextEditorTest, UnreadableBinaryAndRefusedFilesAreReportedAndChangeNothing)
{
    // The length is given because the text contains zero bytes; without it the array would end at
    // the first one. Six letters and digits, two zeros and two more bytes make 10.
    Write("binary.txt", QByteArray("GIF89a\0\0\x01\x02", 10));
    // Opens 100000 groups and closes none, so the reader meets extreme nesting and must refuse the
    // file with a message.
    Write("deep.rtf", "{\\rtf1 " + QByteArray(100000, '{') + "x");
    const QString cases[][2] = {{Path("missing.txt"), "IDS_DLG_TXT_ERROR_READ"},
                                {Path("resources"), "IDS_DLG_TXT_ERROR_READ"},  // a folder
                                {Path("binary.txt"), "IDS_DLG_TXT_ERROR_BINARY"},
                                {Path("deep.rtf"), "IDS_DLG_TXT_ERROR_RTF"}};
    QDir().mkpath(Path("resources"));
    auto dialog = Open();
    dialog->Editor()->setPlainText(QStringLiteral("kept text"));
    // Set after the dialog is open, so the editor does not try to load this path. It serves as a
    // marker that a refused file must leave alone.
    item.SetFilePath(L"/kept/path.rtf");
    for (const auto& c : cases) {
        messages.clear();
        dialog->SetOpenChooser([&] { return c[0].toStdWString(); });
        Action(*dialog, "open")->trigger();
        ASSERT_EQ(messages.size(), 1U) << c[0].toStdString();
        // A search from the end limited to position 0 is a "starts with" test, so the message may
        // go on after the fixed text.
        EXPECT_EQ(messages[0].rfind(SilvaroText(c[1].toStdWString().c_str()), 0), 0U) << c[0].toStdString();
        // An empty text is a prefix of every message, so the check above would prove nothing if
        // the key had no wording.
        EXPECT_FALSE(SilvaroText(c[1].toStdWString().c_str()).empty());
        EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("kept text"));
        EXPECT_EQ(std::wstring(item.GetFilePath()), L"/kept/path.rtf");
    }
}

TEST_F(RichTextEditorTest, EffectsAndTimesAreWrittenAtOnceWithinTheirRanges)
{
    item.SetStayTime(50);
    item.SetInTime(10);
    item.SetOutEffectEnabled(false);
    auto dialog = Open();
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("outTime"))->isEnabled());
    dialog->findChild<QCheckBox*>(QStringLiteral("outEnable"))->setChecked(true);
    EXPECT_TRUE(item.GetOutEffectEnabled());
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("outTime"))->isEnabled());

    // Setting the text from code does not emit textEdited, so the signals of typing and then
    // leaving the box are sent by hand, in that order. The returned text is what the box shows
    // afterwards: the stored value again if the typed one was refused.
    auto type = [&](const char* name, const char* text) {
        auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
        box->setText(QLatin1String(text));
        emit box->textEdited(box->text());
        emit box->editingFinished();
        return box->text();
    };
    // The showing time is kept in 16 bits: 70000 would come back as 4464, so it is refused.
    const struct {
        // The cases share one item and run in order: "abc" leaves 1000 because the case before it
        // stored 1000.
        const char* box;
        const char* typed;
        int stored;  // as the box shows it afterwards
    } cases[] = {{"stayTime", "70000", 50}, {"stayTime", "0", 50},   {"stayTime", "65535", 65535},
                 {"inTime", "1001", 10},    {"inTime", "1000", 1000}, {"inTime", "abc", 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(type(c.box, c.typed), QString::number(c.stored)) << c.box << " " << c.typed;
    // The cast compares the 16 bits as unsigned; read as a signed 16-bit number, 65535 would be
    // -1.
    EXPECT_EQ(static_cast<uint16_t>(item.GetStayTime()), 65535);
    EXPECT_EQ(item.GetInTime(), 1000);

    auto* effect = dialog->findChild<QComboBox*>(QStringLiteral("inEffect"));
    ASSERT_EQ(effect->count(), 45);
    effect->setCurrentIndex(7);
    // Choosing an index from code does not emit activated, which Qt sends for a user's choice, so
    // it is sent by hand. The index in the list is the effect number that the item stores.
    emit effect->activated(7);
    EXPECT_EQ(item.GetInEffect(), 7);
}

TEST_F(RichTextEditorTest, PreviewShowsTheCurrentTextFromAPrivateFileAndLeavesTheItemAsItWas)
{
    Write("own.rtf", rtf::WriteRtf(QTextDocument(QStringLiteral("Stored text"))));
    const QByteArray own = Read(Path("own.rtf"));
    item.SetFilePath(Path("own.rtf").toStdWString().c_str());
    item.SetBkColor(0x123456);
    // A snapshot taken while the sender runs. The bytes have to be read then, because the next
    // preview overwrites the file and closing the editor removes it.
    struct Sent {
        IProperty* item;
        QString path;
        QByteArray bytes;
    };
    std::vector<Sent> sent;
    auto dialog = Open();
    dialog->SetPreviewSender([&](IProperty* previewed) {
        const QString path = QString::fromWCharArray(item.GetFilePath());
        sent.push_back({previewed, path, Read(path)});
    });
    auto* preview = dialog->findChild<QPushButton*>(QStringLiteral("preview"));
    ASSERT_NE(preview, nullptr);

    // With everything selected, the insertion replaces the stored text instead of adding to it.
    dialog->Editor()->selectAll();
    dialog->Editor()->insertPlainText(QStringLiteral("Shown now"));
    preview->click();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].item, static_cast<IProperty*>(&item));
    // The preview file lies in the resource folder, so the empty listing after closing also proves
    // that it was removed.
    EXPECT_EQ(QFileInfo(sent[0].path).absolutePath(), QFileInfo(Path("resources")).absoluteFilePath());
    EXPECT_NE(sent[0].path, Path("own.rtf"));
    QTextDocument shown;
    ASSERT_TRUE(rtf::ReadRtf(sent[0].bytes, shown));
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("Shown now"));
    EXPECT_EQ(Read(Path("own.rtf")), own) << "a preview does not save";

    // A second preview rewrites the same file with what the editor holds then.
    dialog->Editor()->insertPlainText(QStringLiteral(" and more"));
    preview->click();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[1].path, sent[0].path);
    // Reads into the same document as before; the exact comparison below also shows that the
    // earlier content was replaced, not extended.
    ASSERT_TRUE(rtf::ReadRtf(sent[1].bytes, shown));
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("Shown now and more"));

    // Rejecting a modified document still saves it, as the last test shows, so the mark is cleared
    // to close without writing.
    dialog->Editor()->document()->setModified(false);  // as if the change were undone
    dialog->reject();
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("own.rtf"));
    EXPECT_EQ(item.GetBkColor(), 0x123456);
    EXPECT_EQ(Read(Path("own.rtf")), own);
    EXPECT_FALSE(QFileInfo::exists(sent[0].path)) << "the preview file goes with the editor";
    EXPECT_TRUE(Resources().isEmpty());

    // A new item previewed and closed without typing keeps no path; an empty text
    // is not previewed at all.
    CTextPropertyImpl fresh;
    editors::CEditTextDlg empty(fresh, English());
    empty.SetResourceFolder(Path("resources").toStdString());
    empty.SetPreviewSender([&](IProperty* previewed) { sent.push_back({previewed, {}, {}}); });
    empty.findChild<QPushButton*>(QStringLiteral("preview"))->click();
    // Still 2 from the first dialog: the click on the empty editor sent nothing. One typed
    // character is enough for the third.
    EXPECT_EQ(sent.size(), 2U);
    empty.Editor()->insertPlainText(QStringLiteral("x"));
    empty.findChild<QPushButton*>(QStringLiteral("preview"))->click();
    EXPECT_EQ(sent.size(), 3U);
    empty.Editor()->document()->setModified(false);
    empty.reject();
    EXPECT_EQ(QString::fromWCharArray(fresh.GetFilePath()), QString());
    EXPECT_TRUE(Resources().isEmpty());
}

TEST(RichTextFontListTest, OnlyOutlineFontsWithoutVerticalNamesAreListed)
{
    // Each row gives a family name, whether it scales smoothly, and whether it should be offered.
    // Both conditions must hold, and an empty name is refused even when it scales.
    const struct {
        const char* family;
        bool smoothlyScalable;
        bool listed;
    } cases[] = {
        {"DejaVu Sans", true, true},
        {"Noto Sans CJK SC", true, true},
        {"Fixed", false, false},       // raster
        {"@SimSun", true, false},      // vertical writing
        {"Sim@Sun", true, true},       // only a leading at sign counts
        {"", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::ListsFontFamily(QString::fromLatin1(c.family), c.smoothlyScalable), c.listed) << c.family;

    // A family of several foundries is offered once, by its name: the font system's
    // "[foundry]" is no part of a face name a user picks or a file stores.
    const QStringList system = {QStringLiteral("Nimbus Roman [UKWN]"), QStringLiteral("C059 [UKWN]"),
                                QStringLiteral("C059 [URW]"),          QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Fixed [Misc]"),        QStringLiteral("[Bracketed]")};
    const auto scalable = [](const QString& family) { return !family.startsWith(QStringLiteral("Fixed")); };
    EXPECT_EQ(editors::FontFamilyList(system, scalable),
              (QStringList{QStringLiteral("[Bracketed]"), QStringLiteral("C059"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Nimbus Roman")}));

    // The editor's list: the system's outline fonts, sorted, and it follows the selection.
    CTextPropertyImpl item;
    editors::CEditTextDlg dialog(item, English());
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fontName"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.push_back(list->itemText(i));
    for (const QString& family : shown) {
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(family)) << family.toStdString();
        EXPECT_FALSE(family.startsWith('@')) << family.toStdString();
        EXPECT_FALSE(family.endsWith(']')) << family.toStdString() << ": no foundry is shown";
    }
    // Returns how many entries it removed, so 0 means there were no duplicates and the list is
    // unchanged for the checks below.
    EXPECT_EQ(shown.removeDuplicates(), 0) << "each family once";
    QStringList sorted = shown;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(shown, sorted);
    // The last entry is chosen so that, with more than one font, it differs from entry 0, to which
    // the list is moved further down.
    const QString last = shown.back();
    dialog.Editor()->insertPlainText(QStringLiteral("face"));
    dialog.Editor()->selectAll();
    list->setCurrentIndex(list->findText(last));
    emit list->activated(list->currentIndex());
    EXPECT_EQ(dialog.Editor()->currentCharFormat().fontFamilies().toStringList().value(0), last);
    // Moves the list without sending activated, so the text keeps its face. Moving the cursor must
    // then bring the list back to that face.
    list->setCurrentIndex(0);
    dialog.Editor()->moveCursor(QTextCursor::End);
    EXPECT_EQ(list->currentText(), last) << "the list shows the face under the cursor";
}

// Each change the editor writes into the item is told to the property panel at once,
// with the row of the item's text rows that shows it; a control that changes nothing
// tells nothing.
TEST_F(RichTextEditorTest, EveryChangeOfTheItemIsToldToThePanelWithItsRow)
{
    // Off at first, so that ticking the box below is a real change and has something to tell.
    item.SetOutEffectEnabled(false);
    Write("chosen.rtf", "{\\rtf1\\ansi chosen}");
    auto dialog = Open();
    PanelNotices panel;
    dialog->SetPanelUpdate(panel.Sink());
    dialog->SetColourChooser([](const QColor&) { return std::optional<QColor>(QColor(0, 0, 255)); });
    dialog->SetOpenChooser([this] { return Path("chosen.rtf").toStdWString(); });
    dialog->SetSaveChooser([this] { return Path("saved.rtf").toStdWString(); });
    // Sends textEdited without editingFinished: the item is written and the panel told while the
    // user types, not when the box is left.
    auto type = [&](const char* name, const char* text) {
        auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
        box->setText(QLatin1String(text));
        emit box->textEdited(box->text());
    };
    auto choose = [&](const char* name, int index) {
        auto* list = dialog->findChild<QComboBox*>(QLatin1String(name));
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    // The order matters. The exit effect is switched on before its kind and time are changed, and
    // "save as" gives the item the file that the closing case rewrites. That case tells no row
    // because the item's path stays the same.
    const struct {
        const char* control;
        std::function<void()> change;
        std::vector<int> rows;  // told, in order
    } cases[] = {
        {"entry effect", [&] { choose("inEffect", 5); }, {16}},
        {"entry time", [&] { type("inTime", "12"); }, {32}},
        {"entry time out of range", [&] { type("inTime", "1001"); }, {}},
        {"showing time", [&] { type("stayTime", "80"); }, {64}},
        {"exit effect on", [&] { dialog->findChild<QCheckBox*>(QStringLiteral("outEnable"))->setChecked(true); }, {128}},
        {"exit effect", [&] { choose("outEffect", 9); }, {256}},
        {"exit time", [&] { type("outTime", "9"); }, {512}},
        {"background colour", [&] { dialog->findChild<QPushButton*>(QStringLiteral("bkColour"))->click(); }, {0x4000}},
        {"open", [&] { Action(*dialog, "open")->trigger(); }, {1}},
        {"save as", [&] { Action(*dialog, "saveAs")->trigger(); }, {1}},
        {"text typed", [&] { dialog->Editor()->insertPlainText(QStringLiteral(" more")); }, {}},
        {"closed after typing", [&] { dialog->reject(); }, {}},  // rewrites saved.rtf, the item's file
    };
    for (const auto& c : cases) {
        c.change();
        // TakeRows empties the record, so each case is compared with its own notices alone. It
        // also checks that each notice names this item.
        EXPECT_EQ(panel.TakeRows(&item, c.control), c.rows) << c.control;
    }
    EXPECT_EQ(item.GetInEffect(), 5);
    EXPECT_EQ(item.GetBkColor(), 0xFF0000);
    EXPECT_EQ(QString::fromWCharArray(item.GetFilePath()), Path("saved.rtf"));
    // The word typed after "save as" is in the file, so rejecting the dialog did save, even though
    // the panel heard nothing.
    EXPECT_TRUE(Read(Path("saved.rtf")).contains("more"));

    // A new text closed after typing points the item at its new file: row 1.
    CTextPropertyImpl fresh;
    editors::CEditTextDlg second(fresh, English(), nullptr, [](const std::wstring&, const std::wstring&) {});
    second.SetResourceFolder(Path("resources").toStdString());
    second.SetPanelUpdate(panel.Sink());
    second.Editor()->insertPlainText(QStringLiteral("new"));
    // Rejecting counts as closing here too: the typed text is written to a new file, and the
    // item's path changes from empty to that file.
    second.reject();
    EXPECT_EQ(panel.TakeRows(&fresh, "a new text closed"), std::vector<int>{1});
}
