#pragma once
// The single-line text editor of a single-line text item: the text (at most 8192
// characters) kept in a text file the item names, and the item's scrolling speed,
// alignment, play mode, effects and times, each written to the item at once. On
// closing a changed text is written (atomically) to the item's file, or for a new
// item to a new uniquely named file in the user's resource folder; a failed write
// keeps the dialog open. A file that cannot be read or is not text is reported and
// nothing changes.
//
// Child widgets (object names): "text", "speed", "align", "playMode", "inEffect",
// "inTime", "stayTime", "outEnable", "outEffect", "outTime", "open", "save", "preview",
// "font", "textColour", "bkColour".
//
// The font button and the two colour buttons open their choosers with the item's font
// or colour; what is chosen is stored in the item at once (the font is also shown in
// the text box, a colour on its button); a cancelled choice changes nothing.
//
// Every change written into the item is told to the property panel at once with the
// row ids of the item's single-line text rows: 1 file, 2 play mode, 4 speed, 32 entry
// effect, 64 entry time, 128 showing time, 256 exit effect on, 512 exit effect, 1024
// exit time, 2048 font, 4096 text colour, 8192 background colour, 0x4000 alignment.
//
// Preview: the text is written to the editor's private preview file, the item is
// pointed at it and the main frame asked to preview the item. Closing points the item
// at its own file again and removes the preview file.
//
// Texts asked for: IDS_DLG_LINETXT_NAME, IDS_DLG_LINETXT_EDITNAME, IDS_DLG_LINETXT_SPEED,
// IDS_DLG_LINETXT_ALIGN, IDS_DLG_LINETXT_TOP, IDS_DLG_LINETXT_CENTER,
// IDS_DLG_LINETXT_BOTTOM, IDS_DLG_LINETXT_ALLLEFTWARD, IDS_DLG_LINETXT_COMMAND,
// IDS_DLG_LINETXT_OPEN, IDS_DLG_LINETXT_SAVE, IDS_DLG_LINETXT_FONT, IDS_DLG_LINETXT_COLOR,
// IDS_DLG_LINETXT_BKCOLOR, IDS_DLG_LINETXT_INEFFECT,
// IDS_DLG_LINETXT_INEFFECTTIME, IDS_DLG_LINETXT_STAYTIME, IDS_DLG_LINETXT_ENABLE,
// IDS_DLG_LINETXT_OUTEFFECT, IDS_DLG_LINETXT_OUTEFFECTTIME, IDS_DLG_LINETXT_ERROR,
// IDS_DLG_LINETXT_ERROR_READ, IDS_DLG_LINETXT_ERROR_BINARY, IDS_DLG_LINETXT_CUT,
// IDS_DLG_LINETXT_BTNPRIVIEW and
// the texts of the effect list.

#include "common/editors/EditorPanelUpdate.h"
#include "common/editors/EditorPreview.h"
#include "common/editors/EditorTexts.h"

#include "platform/Types.h"
#include "platform/WinRecords.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class ILineTXTProperty;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace editors {

class CLineTXTEditDlg final : public QDialog {
public:
    using FileChooser = std::function<std::wstring()>;
    // Answer nothing when the user cancels.
    using FontChooser = std::function<std::optional<LOGFONTW>(const LOGFONTW& initial)>;
    using ColourChooser = std::function<std::optional<COLORREF>(COLORREF initial)>;

    // `messages` tells the user what went wrong (a message box when null); the item's
    // file is read at once, so its problems go there too.
    CLineTXTEditDlg(ILineTXTProperty& item, TextLookup texts, QWidget* parent = nullptr, MessageSink messages = nullptr);

    void SetMessageSink(MessageSink sink) { m_message = std::move(sink); }
    void SetOpenChooser(FileChooser chooser) { m_chooseOpen = std::move(chooser); }
    void SetSaveChooser(FileChooser chooser) { m_chooseSave = std::move(chooser); }
    void SetResourceFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
    // The font and colour dialogs (Qt's own by default).
    void SetFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }
    void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }
    // Who previews the item (the main frame by default).
    void SetPreviewSender(PreviewSender sender) { m_sendPreview = std::move(sender); }
    // Who hears of each change of the item (the property panel by default).
    void SetPanelUpdate(PanelUpdate update) { m_panel.Set(std::move(update)); }

    // The rows of a single-line text item that the editor changes.
    static constexpr int kFileRow = 1, kPlayModeRow = 2, kSpeedRow = 4, kInEffectRow = 32, kInTimeRow = 64,
                         kStayTimeRow = 128, kOutEnableRow = 256, kOutEffectRow = 512, kOutTimeRow = 1024,
                         kFontRow = 2048, kTextColourRow = 4096, kBkColourRow = 8192, kAlignRow = 0x4000;

    QPlainTextEdit* Editor() const { return m_text; }
    const std::wstring& FilePath() const { return m_path; }
    bool LoadFile(const std::wstring& path);
    bool SaveFile(const std::wstring& path);

    void done(int result) override;

private:
    void Build();
    void UpdateTitle();
    void EnableByMode();
    void OnPlayMode();
    void OnTimes();
    void Preview();
    void ChooseFont();
    void ChooseColour(bool text);
    void ShowColours();
    std::filesystem::path Folder() const;
    void Fail(const wchar_t* key, const std::wstring& path);
    // The item's file path is `path` from now on, and the panel hears of it.
    void PointItemAt(const std::wstring& path);

    ILineTXTProperty& m_item;
    TextLookup m_texts;
    MessageSink m_message;
    FileChooser m_chooseOpen;
    FileChooser m_chooseSave;
    FontChooser m_chooseFont;
    ColourChooser m_chooseColour;
    std::filesystem::path m_folder;
    std::wstring m_path;
    PreviewSender m_sendPreview;
    PanelNotifier m_panel;
    PreviewFile m_preview{"preview_singlerow_text_", ".txt"};
    std::wstring m_pathBeforePreview;

    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_speed = nullptr;
    QComboBox* m_align = nullptr;
    QComboBox* m_playMode = nullptr;
    QComboBox* m_inEffect = nullptr;
    QLineEdit* m_inTime = nullptr;
    QLineEdit* m_stayTime = nullptr;
    QCheckBox* m_outEnable = nullptr;
    QComboBox* m_outEffect = nullptr;
    QLineEdit* m_outTime = nullptr;
    QPushButton* m_textColour = nullptr;
    QPushButton* m_bkColour = nullptr;
};

}  // namespace editors
