#pragma once
// The background-music play list of a programme: its audio files in play order, each
// with its position, file name, playing length and path, with commands to add, delete,
// move up and move down a multi-selection (tool bar and context menu), files dropped
// on the list, and a preview player with a seek bar and a volume slider. OK writes the
// list into the programme; Cancel leaves it as it was.
//
// Child objects (object names): the list "musicList" (a QTreeWidget), the actions
// "play", "pause", "stop", "add", "delete", "moveUp", "moveDown" (on the tool bar
// "toolBar"), the sliders "seekBar" and "volume", the buttons "ok" and "cancel".
//
// Texts asked for: IDS_DLG_BKMUSIC_NAME, IDS_DLG_BKMUSIC_EDITNAME, IDS_DLG_BKMUSIC_NUMBER,
// IDS_DLG_BKMUSIC_FILENAME, IDS_DLG_BKMUSIC_TIMES, IDS_DLG_BKMUSIC_FILEPATH,
// IDS_DLG_BKMUSIC_PLAY, IDS_DLG_BKMUSIC_PAUSE, IDS_DLG_BKMUSIC_STOP, IDS_DLG_BKMUSIC_ADD,
// IDS_DLG_BKMUSIC_DEL, IDS_DLG_BKMUSIC_UP, IDS_DLG_BKMUSIC_DOWN, IDS_DLG_BKMUSIC_FILTER,
// IDS_DLG_BKMUSIC_NOT_AUDIO, IDS_DLG_OK, IDS_DLG_CANCEL.
//
// A file added or dropped must be an audio file by its content as well as by its
// name (IsAudioFile): a text file named ".mp3" is refused with a message naming it.

#include "common/editors/EditorTexts.h"
#include "common/editors/MusicListRules.h"
#include "common/editors/MusicPreview.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IProgramProperty;
class QAction;
class QSlider;
class QTimer;
class QTreeWidget;

namespace editors {

class CMusicListDlg final : public QDialog {
public:
    using DurationReader = std::function<int64_t(const std::wstring& path)>;
    using FileChooser = std::function<std::vector<std::wstring>()>;

    // `preview` and `durations` default to Qt Multimedia.
    CMusicListDlg(IProgramProperty& program, TextLookup texts, std::unique_ptr<IMusicPreview> preview = nullptr,
                  DurationReader durations = nullptr, QWidget* parent = nullptr);
    ~CMusicListDlg() override;

    // The open-file dialog of Add (a multi-selection file dialog by default).
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // Where the refusal of files that are no audio files goes (a message box by default).
    void SetMessageSink(MessageSink messages) { m_message = std::move(messages); }

    const std::vector<std::wstring>& Files() const { return m_files; }
    PreviewState State() const { return m_state; }
    // The tool bar's enabled commands.
    MusicCommands ToolBarCommands() const;
    // The context menu's enabled commands for the current selection.
    MusicCommands MenuCommands() const;
    // Selects exactly these rows, as a user's click would.
    void SelectRows(const std::vector<int>& rows);
    // Files dropped at a point inside (or outside) the list.
    void DropFiles(const std::vector<std::wstring>& paths, bool onList);
    // One tick of the preview's one-second timer.
    void Tick();
    // A press on the seek bar at this value.
    void SeekTo(int64_t milliseconds);

    void accept() override;

protected:
    void dragEnterEvent(class QDragEnterEvent* event) override;
    void dropEvent(class QDropEvent* event) override;

private:
    void Fill();
    void OnSelection();
    void Apply(const MusicCommands& commands);
    std::vector<int> SelectedRows() const;
    void Play();
    void PauseAction();
    void StopAction();
    void Add();
    // Adds the files that are audio files and tells of the others; true when any was added.
    bool Take(const std::vector<std::wstring>& paths);
    void Delete();
    void MoveUpAction();
    void MoveDownAction();
    void ShowMenu(const QPoint& at);
    int64_t DurationOf(const std::wstring& path);

    IProgramProperty& m_program;
    TextLookup m_texts;
    std::unique_ptr<IMusicPreview> m_preview;
    DurationReader m_durations;
    FileChooser m_chooser;
    MessageSink m_message;
    std::map<std::wstring, int64_t> m_durationCache;
    std::vector<std::wstring> m_files;
    std::vector<int> m_selection;
    PreviewState m_state = PreviewState::Stopped;
    bool m_previewOpen = false;

    QTreeWidget* m_list = nullptr;
    QAction* m_play = nullptr;
    QAction* m_pause = nullptr;
    QAction* m_stop = nullptr;
    QAction* m_add = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_moveUp = nullptr;
    QAction* m_moveDown = nullptr;
    QSlider* m_seek = nullptr;
    QSlider* m_volume = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace editors
