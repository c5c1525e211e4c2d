/*
 * Edits the formatted text that an item names by file path, together with the item's background
 * and effects. Background, effects and times go into the item as soon as they are changed, while
 * the text stays in the editor until Save As or until the dialog closes. m_path is the editor's
 * own file; the item's path can differ from it for a while, because Preview points the item at a
 * preview file. done() brings the two together again: it saves changed text, points the item at
 * the right file and removes the preview.
 */
#include "common/editors/EditTextDlg.h"

#include "common/EffectModeTable.h"
#include "common/editors/EditorFiles.h"
#include "common/editors/FontListRules.h"
#include "common/gui/ColorRef.h"
#include "common/property/ITextProperty.h"
#include "common/rtf/RtfCodec.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace editors {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

// The size list is filled in this order, and OnCursor uses a position found here as an index into
// it, so the two must keep the same order.
constexpr std::array<int, 16> kSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Goes by the name alone: "A.RTF" counts, whatever the file holds. LoadFile looks at the bytes
// instead.
bool IsRtfPath(const std::wstring& path) { return QFileInfo(Q(path)).suffix().compare("rtf", Qt::CaseInsensitive) == 0; }

// The item keeps its background as a COLORREF in an int.
QColor FromColorRef(int colour) { return ColorRefToQColor(static_cast<COLORREF>(colour)); }
int ToColorRef(const QColor& c) { return static_cast<int>(QColorToColorRef(c)); }

}  // namespace

CEditTextDlg::CEditTextDlg(ITextProperty& item, TextLookup texts, QWidget* parent, MessageSink messages)
    : QDialog(parent),
      m_item(item),
      m_texts(std::move(texts)),
      m_message(messages ? std::move(messages) : MessageBoxSink(this)),
      m_sendPreview(MainFramePreview()),
      m_panel(item)
{
    m_chooseColour = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    m_chooseOpen = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("TXT (*.txt *.rtf)")).toStdWString();
    };
    m_chooseSave = [this] {
        QString path = QFileDialog::getSaveFileName(this, QString(), QFileInfo(Q(m_path)).completeBaseName(),
                                                    QStringLiteral("File (*.rtf)"));
        // "notes" becomes "notes.rtf"; a name typed with a suffix keeps it. A cancelled dialog
        // gives an empty path, which must stay empty for SaveAs to recognise it.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".rtf");
        return path.toStdWString();
    };
    // The widgets come first: LoadFile and StartNewText write into m_edit.
    Build();
    const wchar_t* stored = m_item.GetFilePath();
    if (stored && *stored) {
        LoadFile(stored);  // a file that cannot be read is reported; the item keeps naming it
        m_path = stored;
    } else {
        StartNewText();
    }
    // Filling the editor is no change by the user. Without this, closing an untouched dialog could
    // write a file.
    m_edit->document()->setModified(false);
    UpdateTitle();
}

void CEditTextDlg::Build()
{
    resize(620, 440);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    auto action = [&](const wchar_t* key, const char* name, bool checkable) {
        auto* a = new QAction(Q(m_texts(key)), this);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(checkable);
        a->setToolTip(a->text());
        bar->addAction(a);
        return a;
    };
    m_bold = action(L"IDS_DLG_TXT_BOLD", "bold", true);
    m_italic = action(L"IDS_DLG_TXT_ITALIC", "italic", true);
    m_underline = action(L"IDS_DLG_TXT_UNDERLINE", "underline", true);
    QAction* colour = action(L"IDS_DLG_TXT_COLOR", "textColour", false);
    bar->addSeparator();
    m_left = action(L"IDS_DLG_TXT_LEFT", "alignLeft", true);
    m_center = action(L"IDS_DLG_TXT_CENTER", "alignCenter", true);
    m_right = action(L"IDS_DLG_TXT_RIGHT", "alignRight", true);
    bar->addSeparator();
    m_bullets = action(L"IDS_DLG_TXT_BULLET", "bullets", true);
    bar->addSeparator();
    QAction* open = action(L"IDS_DLG_TXT_OPEN", "open", false);
    QAction* saveAs = action(L"IDS_DLG_TXT_SAVEAS", "saveAs", false);

    auto* fonts = new QHBoxLayout;
    m_fontName = new QComboBox(this);
    m_fontName->setObjectName(QStringLiteral("fontName"));
    m_fontName->addItems(EditorFontFamilies());
    if (const int sans = m_fontName->findText(QStringLiteral("Microsoft Sans Serif")); sans >= 0)
        m_fontName->setCurrentIndex(sans);
    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    for (int size : kSizes)
        m_fontSize->addItem(QString::number(size), size);
    // Index 2 is 10 points, the size StartNewText uses.
    m_fontSize->setCurrentIndex(2);
    auto* background = new QPushButton(Q(m_texts(L"IDS_DLG_TXT_BKCOLOR")), this);
    background->setObjectName(QStringLiteral("bkColour"));
    fonts->addWidget(m_fontName, 1);
    fonts->addWidget(m_fontSize);
    fonts->addWidget(background);
    auto* preview = new QPushButton(Q(m_texts(L"IDS_DLG_TXT_BTNPRIVIEW")), this);
    preview->setObjectName(QStringLiteral("preview"));
    // Push buttons in a QDialog can take the Enter key by default; this one must not start a
    // preview that way.
    preview->setAutoDefault(false);
    fonts->addWidget(preview);
    layout->addLayout(fonts);

    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("text"));
    m_edit->setAcceptRichText(true);
    // The background is shown through the widget's palette and is not part of the document, so it
    // does not reach WriteRtf.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, FromColorRef(m_item.GetBkColor()));
    m_edit->setPalette(palette);
    layout->addWidget(m_edit, 1);
    auto* effects = new QGridLayout;
    BuildEffects(*effects);
    layout->addLayout(effects);

    // triggered and activated come from the user's action, not from setChecked or setCurrentIndex,
    // so OnCursor can update these controls without changing the text.
    connect(m_bold, &QAction::triggered, this, [this] {
        Toggle(m_bold, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    connect(m_italic, &QAction::triggered, this,
            [this] { Toggle(m_italic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); }); });
    connect(m_underline, &QAction::triggered, this,
            [this] { Toggle(m_underline, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); }); });
    connect(colour, &QAction::triggered, this, [this] { ChooseTextColour(); });
    connect(m_left, &QAction::triggered, this, [this] { Align(Qt::AlignLeft); });
    connect(m_center, &QAction::triggered, this, [this] { Align(Qt::AlignHCenter); });
    connect(m_right, &QAction::triggered, this, [this] { Align(Qt::AlignRight); });
    connect(m_bullets, &QAction::triggered, this, [this] { ToggleBullets(); });
    connect(open, &QAction::triggered, this, [this] { Open(); });
    connect(saveAs, &QAction::triggered, this, [this] { SaveAs(); });
    connect(background, &QPushButton::clicked, this, [this] { ChooseBackground(); });
    connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(m_fontName, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        // The name is cut to 31 characters, so OnCursor has to match list entries by their
        // beginning.
        format.setFontFamilies({m_fontName->itemText(index).left(31)});
        m_edit->mergeCurrentCharFormat(format);
    });
    connect(m_fontSize, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        format.setFontPointSize(m_fontSize->itemData(index).toInt());
        m_edit->mergeCurrentCharFormat(format);
    });
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, [this] { OnCursor(); });
    connect(m_edit, &QTextEdit::selectionChanged, this, [this] { OnCursor(); });
    // This connection belongs to the present document; LoadFile repeats it when it puts in
    // another.
    connect(m_edit->document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    OnCursor();
}

// A new text is written in red, 10 points of Microsoft Sans Serif, as plain text files
// are shown: the item's ground is black by default, and text without a colour of its
// own would be black on it, in the editor and on the screen.
void CEditTextDlg::StartNewText()
{
    QTextCharFormat fresh;
    fresh.setForeground(QColor(255, 0, 0));
    fresh.setFontPointSize(10);
    fresh.setFontFamilies({QStringLiteral("Microsoft Sans Serif")});
    QTextCursor cursor(m_edit->document());
    // The block format covers the still empty paragraph, the current format what is typed next.
    cursor.setBlockCharFormat(fresh);
    m_edit->setCurrentCharFormat(fresh);
    OnCursor();
}

void CEditTextDlg::BuildEffects(QGridLayout& grid)
{
    auto effectList = [&](const char* name, int code, int row) {
        auto* list = new QComboBox(this);
        list->setObjectName(QLatin1String(name));
        // The position in the list is stored as the effect's code, so the entries must stay in
        // table order.
        for (const EffectModeEntry& entry : EffectModeTable)
            list->addItem(Q(m_texts(entry.key)));
        // A code outside the table shows as no selection and stays in the item until the user
        // picks an effect.
        list->setCurrentIndex(code >= 0 && code < kEffectModeCount ? code : -1);
        grid.addWidget(list, row, 1);
        return list;
    };
    // A time box that stores a value in [1, maximum] at once and shows the stored one
    // again when left with a value it did not take.
    auto timeBox = [&](const char* name, int row, int column, int maximum, int panelRow, std::function<int16_t()> get,
                       std::function<void(int16_t)> set) {
        // Times are 16 bits wide and read as unsigned: 40000 is held as -25536 and shown as 40000
        // again.
        auto* box = new QLineEdit(QString::number(static_cast<uint16_t>(get())), this);
        box->setObjectName(QLatin1String(name));
        grid.addWidget(box, row, column);
        // textEdited reports typing only, so the setText below stores nothing. Typing 1500 into a
        // box with maximum 1000 stores 1, 15 and 150 and refuses 1500; on leaving, the box shows
        // 150.
        connect(box, &QLineEdit::textEdited, this, [this, box, maximum, panelRow, set] {
            bool read = false;
            const int value = box->text().toInt(&read);
            if (read && value >= 1 && value <= maximum) {
                set(static_cast<int16_t>(static_cast<uint16_t>(value)));
                // The panel is told after the item holds the new value; the other rows keep this
                // order.
                m_panel.Tell(panelRow);
            }
        });
        connect(box, &QLineEdit::editingFinished, this,
                [box, get] { box->setText(QString::number(static_cast<uint16_t>(get()))); });
        return box;
    };
    grid.addWidget(new QLabel(Q(m_texts(L"IDS_DLG_TXT_INEFFECT")), this), 0, 0);
    QComboBox* inEffect = effectList("inEffect", m_item.GetInEffect(), 0);
    grid.addWidget(new QLabel(Q(m_texts(L"IDS_DLG_TXT_INEFFECTTIME")), this), 0, 2);
    timeBox("inTime", 0, 3, 1000, kInTimeRow, [this] { return m_item.GetInTime(); },
            [this](int16_t v) { m_item.SetInTime(v); });
    grid.addWidget(new QLabel(Q(m_texts(L"IDS_DLG_TXT_STAYTIME")), this), 0, 4);
    timeBox("stayTime", 0, 5, 65535, kStayTimeRow, [this] { return m_item.GetStayTime(); },
            [this](int16_t v) { m_item.SetStayTime(v); });
    auto* outEnable = new QCheckBox(Q(m_texts(L"IDS_DLG_TXT_ENABLE")), this);
    outEnable->setObjectName(QStringLiteral("outEnable"));
    outEnable->setChecked(m_item.GetOutEffectEnabled());
    grid.addWidget(outEnable, 1, 0);
    m_outEffect = effectList("outEffect", m_item.GetOutEffect(), 1);
    grid.addWidget(new QLabel(Q(m_texts(L"IDS_DLG_TXT_OUTEFFECTTIME")), this), 1, 2);
    m_outTime = timeBox("outTime", 1, 3, 1000, kOutTimeRow, [this] { return m_item.GetOutTime(); },
                        [this](int16_t v) { m_item.SetOutTime(v); });
    // Set by hand, because toggled is connected further down and does not fire for the initial
    // state.
    m_outEffect->setEnabled(outEnable->isChecked());
    m_outTime->setEnabled(outEnable->isChecked());
    connect(inEffect, &QComboBox::activated, this, [this](int index) {
        m_item.SetInEffect(static_cast<int16_t>(index));
        m_panel.Tell(kInEffectRow);
    });
    connect(m_outEffect, &QComboBox::activated, this, [this](int index) {
        m_item.SetOutEffect(static_cast<int16_t>(index));
        m_panel.Tell(kOutEffectRow);
    });
    connect(outEnable, &QCheckBox::toggled, this, [this](bool on) {
        m_outEffect->setEnabled(on);
        m_outTime->setEnabled(on);
        if (on != m_item.GetOutEffectEnabled()) {
            m_item.SetOutEffectEnabled(on);
            m_panel.Tell(kOutEnableRow);
        }
    });
}

void CEditTextDlg::UpdateTitle()
{
    // Goes by m_path and not by the item's path, so a preview does not change the title.
    if (m_path.empty())
        setWindowTitle(Q(m_texts(L"IDS_DLG_TXT_NAME")));
    else
        setWindowTitle(QFileInfo(Q(m_path)).fileName() + Q(m_texts(L"IDS_DLG_TXT_EDITNAME")));
}

void CEditTextDlg::OnCursor()
{
    const QTextCharFormat format = m_edit->currentCharFormat();
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    const Qt::Alignment alignment = m_edit->alignment() & Qt::AlignHorizontal_Mask;
    // Left stands for everything that is neither centred nor right, justified text included.
    m_left->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
    m_center->setChecked(alignment & Qt::AlignHCenter);
    m_right->setChecked(alignment & Qt::AlignRight);
    m_bullets->setChecked(m_edit->textCursor().currentList() != nullptr);
    // The list shows the first family that begins with the selection's face.
    const QStringList faces = format.fontFamilies().toStringList();
    if (!faces.isEmpty() && !faces.front().isEmpty())
        for (int i = 0; i < m_fontName->count(); ++i)
            if (m_fontName->itemText(i).startsWith(faces.front(), Qt::CaseInsensitive)) {
                const QSignalBlocker block(m_fontName);
                m_fontName->setCurrentIndex(i);
                break;
            }
    // 10.5 points round to 11 and show as 11; 13 is not in the list and leaves the former entry
    // standing.
    const int size = qRound(format.fontPointSize());
    const auto found = std::find(kSizes.begin(), kSizes.end(), size);
    if (found != kSizes.end()) {
        const QSignalBlocker block(m_fontSize);
        m_fontSize->setCurrentIndex(static_cast<int>(found - kSizes.begin()));
    }
}

void CEditTextDlg::Toggle(QAction* action, const std::function<void(QTextCharFormat&, bool)>& apply)
{
    // The action has already flipped its check: it now tells the style wanted. Only
    // that one style changes; the others of the selection stay.
    QTextCharFormat format;
    apply(format, action->isChecked());
    m_edit->mergeCurrentCharFormat(format);
}

void CEditTextDlg::Align(Qt::Alignment alignment)
{
    const Qt::Alignment current = m_edit->alignment() & Qt::AlignHorizontal_Mask;
    const bool same = alignment == Qt::AlignLeft ? !(current & (Qt::AlignHCenter | Qt::AlignRight))
                                                 : (current & alignment) != 0;
    // Clicking the active alignment leaves the document unmodified, so it causes no save on
    // closing.
    if (!same)
        m_edit->setAlignment(alignment);
    OnCursor();  // the group shows one checked button, whichever was clicked
}

void CEditTextDlg::ToggleBullets()
{
    QTextCursor cursor = m_edit->textCursor();
    if (QTextList* list = cursor.currentList()) {
        // Out of the list: every selected paragraph loses its bullet and indent.
        const int start = cursor.selectionStart(), end = cursor.selectionEnd();
        QTextBlock block = m_edit->document()->findBlock(start);
        // A paragraph that begins exactly at the end of the selection is included.
        while (block.isValid() && block.position() <= end) {
            // Only paragraphs of the cursor's list leave it; the indent is cleared for every
            // paragraph in the range.
            if (block.textList() == list)
                list->remove(block);
            QTextCursor at(block);
            // Taken after the removal: an earlier copy would still carry the list and bring the
            // paragraph back into it.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            at.setBlockFormat(format);
            block = block.next();
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    OnCursor();
}

void CEditTextDlg::ChooseTextColour()
{
    if (!m_chooseColour)
        return;
    if (const auto chosen = m_chooseColour(m_edit->currentCharFormat().foreground().color())) {
        QTextCharFormat format;
        format.setForeground(*chosen);
        m_edit->mergeCurrentCharFormat(format);
    }
}

void CEditTextDlg::ChooseBackground()
{
    if (!m_chooseColour)
        return;
    const auto chosen = m_chooseColour(FromColorRef(m_item.GetBkColor()));
    // Compared in the item's own colour form; picking the same colour again stores nothing and
    // tells the panel nothing.
    if (!chosen || ToColorRef(*chosen) == m_item.GetBkColor())
        return;
    m_item.SetBkColor(ToColorRef(*chosen));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, *chosen);
    m_edit->setPalette(palette);
    m_panel.Tell(kBkColourRow);
}

// Changes the item's file and tells the panel. Preview sets the path directly instead, so the
// panel is not told of the preview file.
void CEditTextDlg::PointItemAt(const std::wstring& path)
{
    m_item.SetFilePath(path.c_str());
    m_panel.Tell(kFileRow);
}

void CEditTextDlg::Fail(const wchar_t* key, const std::wstring& path)
{
    if (m_message)
        m_message(m_texts(L"IDS_DLG_TXT_NAME"), m_texts(key) + L" " + path);
}

// Replaces the editor's text only after the file has been read and accepted, so a failure is
// reported and leaves the present text alone. m_path and the item are left to the caller.
bool CEditTextDlg::LoadFile(const std::wstring& path)
{
    std::string bytes;
    if (!platform::ReadWholeFile(std::filesystem::path(Q(path).toStdString()), bytes)) {
        Fail(L"IDS_DLG_TXT_ERROR_READ", path);
        return false;
    }
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // RTF is parsed into a separate document: a file that fails halfway must not spoil the text in
    // the editor.
    QTextDocument read;
    read.setDefaultFont(m_edit->document()->defaultFont());
    if (rtf::LooksLikeRtf(data)) {
        if (!rtf::ReadRtf(data, read)) {
            Fail(L"IDS_DLG_TXT_ERROR_RTF", path);
            return false;
        }
        // The clone has m_edit as its parent and outlives the local document. The connection made
        // in Build was to the replaced document, so it is made anew.
        m_edit->setDocument(read.clone(m_edit));
        connect(m_edit->document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    } else {
        // A zero byte marks the file as not plain text. UTF-16 with Latin letters is refused here
        // too, since each such letter contains a zero byte.
        if (data.contains('\0')) {
            Fail(L"IDS_DLG_TXT_ERROR_BINARY", path);
            return false;
        }
        // Plain text in the configured code page, shown in red in the default font.
        m_edit->clear();
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        red.setFontPointSize(10);
        QTextCursor cursor(m_edit->document());
        cursor.insertText(QString::fromStdWString(platform::AnsiToWideString(bytes)), red);
        m_edit->setCurrentCharFormat(red);
    }
    m_edit->document()->setModified(false);
    OnCursor();
    return true;
}

// Writes RTF whatever the suffix of the path, and leaves m_path and the item to the caller.
bool CEditTextDlg::SaveFile(const std::wstring& path)
{
    const QByteArray bytes = rtf::WriteRtf(*m_edit->document());
    std::string error;
    if (!platform::WriteFileAtomically(std::filesystem::path(Q(path).toStdString()),
                                       std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                       &error)) {
        Fail(L"IDS_DLG_TXT_ERROR_WRITE", path);
        return false;
    }
    // Cleared only after a successful write, so after a failure done() still knows that there is
    // text to save.
    m_edit->document()->setModified(false);
    return true;
}

void CEditTextDlg::Open()
{
    const std::wstring path = m_chooseOpen ? m_chooseOpen() : std::wstring();
    // A cancelled choice or a failed load ends here with the old file still in force. Otherwise
    // the item is pointed at the new file at once, not on closing.
    if (path.empty() || !LoadFile(path))
        return;
    m_path = path;
    PointItemAt(m_path);
    UpdateTitle();
}

void CEditTextDlg::SaveAs()
{
    const std::wstring path = m_chooseSave ? m_chooseSave() : std::wstring();
    if (path.empty() || !SaveFile(path))
        return;
    // From here on the editor works on the new file; later changes go there on closing if its name
    // ends in .rtf.
    m_path = path;
    PointItemAt(m_path);
    UpdateTitle();
}

// m_folder, when set, takes the place of ResourceFolder for previews and new files.
std::filesystem::path CEditTextDlg::Folder() const { return m_folder.empty() ? ResourceFolder() : m_folder; }

void CEditTextDlg::Preview()
{
    if (m_edit->document()->isEmpty())
        return;
    // The text as it stands goes to the preview's file; m_path and the modified mark are not
    // touched.
    const QByteArray bytes = rtf::WriteRtf(*m_edit->document());
    const std::filesystem::path folder = Folder();
    const std::filesystem::path file =
        m_preview.Write(folder, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (file.empty()) {
        Fail(L"IDS_DLG_TXT_ERROR_WRITE", platform::WideFromPath(folder));
        return;
    }
    const wchar_t* stored = m_item.GetFilePath();
    const std::wstring current = stored ? stored : L"";
    // On a repeated preview the item may already name this file. The remembered path must then
    // stay, or the item's own file would be forgotten.
    if (current != platform::WideFromPath(file))
        m_pathBeforePreview = current;
    m_item.SetFilePath(platform::WideFromPath(file).c_str());
    if (m_sendPreview)
        m_sendPreview(&m_item);
}

// QDialog's accept and reject both come through here, so changed text is saved in either case.
// Returning before QDialog::done keeps the dialog open.
void CEditTextDlg::done(int result)
{
    if (m_edit->document()->isModified()) {
        std::wstring target = m_path;
        if (target.empty() || !IsRtfPath(target)) {
            // A new item, or a plain text file that stays as it is: a new RTF file.
            const std::filesystem::path folder = Folder();
            // The file is created at once to hold the unique name, hence its removal below when
            // the save fails.
            const std::filesystem::path made = CreateUniqueFile(folder, "text_", ".rtf");
            if (made.empty()) {
                Fail(L"IDS_DLG_TXT_ERROR_WRITE", platform::WideFromPath(folder));
                return;
            }
            target = platform::WideFromPath(made);
        }
        if (!SaveFile(target)) {
            // The target differs from m_path only if it was made just now, so the file the editor
            // was opened on is not deleted.
            if (target != m_path)
                std::filesystem::remove(platform::PathFromWide(target));
            return;  // the text stays in the editor
        }
        m_path = target;
    }
    const wchar_t* stored = m_item.GetFilePath();
    const std::wstring current = stored ? stored : L"";
    // With b.rtf as the editor's file and the item on the preview, the item goes back to b.rtf. An
    // item that already names m_path is left alone, and the panel hears nothing.
    if (!m_preview.Path().empty() && current == platform::WideFromPath(m_preview.Path()))
        // Pointed at the preview: back to the editor's file, or the item's own one.
        PointItemAt(m_path.empty() ? m_pathBeforePreview : m_path);
    else if (!m_path.empty() && m_path != current)
        PointItemAt(m_path);
    // Comes after the item has been pointed away from the preview file.
    m_preview.Remove();
    QDialog::done(result);
}

}  // namespace editors
