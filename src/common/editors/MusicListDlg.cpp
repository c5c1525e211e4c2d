/*
 * Edits a programme's list of music files and plays one of them as a preview. m_files is the
 * working list: commands change it and Fill() rebuilds the widget from it, so a row number is also
 * an index into m_files. The programme gets the list back in accept(). The preview runs on its own
 * state, m_state and m_previewOpen, which Play(), PauseAction() and StopAction() change while a
 * one-second timer moves the seek bar and notices the end.
 */
#include "common/editors/MusicListDlg.h"

#include "common/property/IProgramProperty.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace editors {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

// "Audio files(*.mp3;*.wav)|*.mp3;*.wav||" as a Qt name filter.
QString QtFilter(const std::wstring& stored)
{
    // For the sample above, the caption is cut at its bracket to "Audio files" and the patterns
    // are joined with spaces, giving "Audio files (*.mp3 *.wav)". Qt takes the bracketed part as
    // the patterns, so a bracket left in the caption would get in the way.
    const QStringList parts = Q(stored).split(QLatin1Char('|'));
    // Text without a pattern part or without a caption gives an empty filter.
    if (parts.size() < 2 || parts[0].isEmpty())
        return QString();
    QString caption = parts[0];
    if (const int open = caption.indexOf(QLatin1Char('(')); open >= 0)
        caption = caption.left(open).trimmed();
    return QStringLiteral("%1 (%2)").arg(caption, parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(' '));
}

}  // namespace

// A null preview or duration reader is replaced by a default one. The programme's list is read at
// the very end, because Fill() needs the widgets, the actions and the duration reader.
CMusicListDlg::CMusicListDlg(IProgramProperty& program, TextLookup texts, std::unique_ptr<IMusicPreview> preview,
                             DurationReader durations, QWidget* parent)
    : QDialog(parent),
      m_program(program),
      m_texts(std::move(texts)),
      m_preview(preview ? std::move(preview) : MakeQtMusicPreview()),
      m_durations(durations ? std::move(durations) : DurationReader([](const std::wstring& path) {
          return ReadAudioDuration(path);
      })),
      m_message(MessageBoxSink(this))
{
    setWindowTitle(Q(m_texts(L"IDS_DLG_BKMUSIC_NAME")));
    setAcceptDrops(true);
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("musicList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setHeaderLabels({Q(m_texts(L"IDS_DLG_BKMUSIC_NUMBER")), Q(m_texts(L"IDS_DLG_BKMUSIC_FILENAME")),
                             Q(m_texts(L"IDS_DLG_BKMUSIC_TIMES")), Q(m_texts(L"IDS_DLG_BKMUSIC_FILEPATH"))});
    const int widths[] = {60, 120, 120, 200};
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, widths[column]);
    layout->addWidget(m_list, 1);

    m_seek = new QSlider(Qt::Horizontal, this);
    m_seek->setObjectName(QStringLiteral("seekBar"));
    // Stays disabled until Play() has opened a file and set the real range.
    m_seek->setEnabled(false);
    m_seek->setRange(0, 0);
    layout->addWidget(m_seek);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    // The enabled state of these actions is more than display: ToolBarCommands() reads it back as
    // input for EnabledCommands().
    auto makeAction = [&](const wchar_t* key, const char* name) {
        auto* action = new QAction(Q(m_texts(key)), this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(action->text());
        bar->addAction(action);
        return action;
    };
    m_play = makeAction(L"IDS_DLG_BKMUSIC_PLAY", "play");
    m_pause = makeAction(L"IDS_DLG_BKMUSIC_PAUSE", "pause");
    m_stop = makeAction(L"IDS_DLG_BKMUSIC_STOP", "stop");
    bar->addSeparator();
    m_add = makeAction(L"IDS_DLG_BKMUSIC_ADD", "add");
    m_delete = makeAction(L"IDS_DLG_BKMUSIC_DEL", "delete");
    bar->addSeparator();
    m_moveUp = makeAction(L"IDS_DLG_BKMUSIC_UP", "moveUp");
    m_moveDown = makeAction(L"IDS_DLG_BKMUSIC_DOWN", "moveDown");
    m_volume = new QSlider(Qt::Horizontal, bar);
    m_volume->setObjectName(QStringLiteral("volume"));
    m_volume->setRange(0, 1000);
    m_volume->setPageStep(5);
    m_volume->setValue(1000);
    m_volume->setFixedWidth(60);
    bar->addWidget(m_volume);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bar, 1);
    auto* ok = new QPushButton(Q(m_texts(L"IDS_DLG_OK")), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(Q(m_texts(L"IDS_DLG_CANCEL")), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_play, &QAction::triggered, this, [this] { Play(); });
    connect(m_pause, &QAction::triggered, this, [this] { PauseAction(); });
    connect(m_stop, &QAction::triggered, this, [this] { StopAction(); });
    connect(m_add, &QAction::triggered, this, [this] { Add(); });
    connect(m_delete, &QAction::triggered, this, [this] { Delete(); });
    connect(m_moveUp, &QAction::triggered, this, [this] { MoveUpAction(); });
    connect(m_moveDown, &QAction::triggered, this, [this] { MoveDownAction(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelection(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (SelectedRows().size() != 1)
            return;
        // A running or paused preview is stopped first, since Play() opens the selected file only
        // when none is open and would otherwise carry on with the old one.
        m_selection = SelectedRows();
        if (m_state != PreviewState::Stopped)
            StopAction();
        Play();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowMenu(at); });
    // Seeks once, when the handle is let go, and not while it is dragged.
    connect(m_seek, &QSlider::sliderReleased, this, [this] { SeekTo(m_seek->value()); });
    connect(m_volume, &QSlider::valueChanged, this, [this](int volume) {
        // With no preview running the slider just keeps its value, which Play() passes on when it
        // opens a file.
        if (m_previewOpen && m_state != PreviewState::Stopped)
            m_preview->SetVolume(volume);
    });

    // A cancelled dialog gives an empty vector; Take() then adds nothing and the list is not
    // rebuilt.
    m_chooser = [this] {
        std::vector<std::wstring> chosen;
        for (const QString& path :
             QFileDialog::getOpenFileNames(this, QString(), QString(), QtFilter(m_texts(L"IDS_DLG_BKMUSIC_FILTER"))))
            chosen.push_back(path.toStdWString());
        return chosen;
    };
    m_program.GetMusicList(m_files);
    Fill();
}

CMusicListDlg::~CMusicListDlg()
{
    // Closes a preview that is still open when the dialog is destroyed, whichever button ended it.
    if (m_previewOpen)
        m_preview->Close();
}

// Fill() asks for every file's length after each change of the list, so lengths are remembered by
// path and a file is read once per dialog, even when it is listed twice. Whatever the reader
// returned is kept, so a file that changes meanwhile keeps its first length.
int64_t CMusicListDlg::DurationOf(const std::wstring& path)
{
    const auto found = m_durationCache.find(path);
    if (found != m_durationCache.end())
        return found->second;
    const int64_t length = m_durations(path);
    m_durationCache.emplace(path, length);
    return length;
}

void CMusicListDlg::Fill()
{
    {
        // Clearing the list can change the selection; blocked, it does not run OnSelection() on a
        // half-built list.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (size_t i = 0; i < m_files.size(); ++i) {
            const std::wstring& path = m_files[i];
            auto* row = new QTreeWidgetItem(m_list);
            row->setText(0, QString::number(i + 1));
            row->setText(1, Q(FileNameOf(path)));
            row->setText(2, Q(DurationText(DurationOf(path))));
            row->setText(3, Q(path));
        }
    }
    // The new rows are unselected and no signal was sent, so the remembered selection and the
    // commands are reset by hand.
    m_selection.clear();
    Apply(EnabledCommands({}, static_cast<int>(m_files.size()), m_state, ToolBarCommands(), false));
}

// Rows come in ascending order, whatever order the user clicked them in, so Play() takes the
// topmost one.
std::vector<int> CMusicListDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

void CMusicListDlg::SelectRows(const std::vector<int>& rows)
{
    {
        // Selecting several rows would send a signal for each; blocked, OnSelection() runs once at
        // the end. Row numbers outside the list give a null item and are skipped.
        const QSignalBlocker block(m_list);
        m_list->clearSelection();
        for (int row : rows)
            if (QTreeWidgetItem* item = m_list->topLevelItem(row))
                item->setSelected(true);
    }
    OnSelection();
}

void CMusicListDlg::OnSelection()
{
    m_selection = SelectedRows();
    Apply(EnabledCommands(m_selection, static_cast<int>(m_files.size()), m_state, ToolBarCommands(), false));
}

MusicCommands CMusicListDlg::ToolBarCommands() const
{
    return MusicCommands{m_play->isEnabled(),   m_pause->isEnabled(),  m_stop->isEnabled(),
                         m_delete->isEnabled(), m_moveUp->isEnabled(), m_moveDown->isEnabled()};
}

// Passes the same inputs as OnSelection() but with the last flag true, and returns the result
// without applying it, so opening the menu leaves the tool bar as it is.
MusicCommands CMusicListDlg::MenuCommands() const
{
    return EnabledCommands(SelectedRows(), static_cast<int>(m_files.size()), m_state, ToolBarCommands(), true);
}

void CMusicListDlg::Apply(const MusicCommands& commands)
{
    m_play->setEnabled(commands.play);
    m_pause->setEnabled(commands.pause);
    m_stop->setEnabled(commands.stop);
    m_delete->setEnabled(commands.remove);
    m_moveUp->setEnabled(commands.moveUp);
    m_moveDown->setEnabled(commands.moveDown);
}

// Starts a new preview or resumes a paused one. The file is opened only when nothing is open;
// after a pause that block is skipped and the open file carries on.
void CMusicListDlg::Play()
{
    if (m_state == PreviewState::Stopped && !m_previewOpen) {
        const std::vector<int> rows = SelectedRows();
        if (rows.empty())
            return;
        const std::wstring& path = m_files[static_cast<size_t>(rows.front())];
        m_preview->Open(path);
        m_previewOpen = true;
        m_seek->setEnabled(true);
        // QSlider works with int, so a longer length is capped; in milliseconds the cap is about
        // 24.8 days.
        m_seek->setRange(0, static_cast<int>(std::min<int64_t>(m_preview->Length(), INT32_MAX)));
        if (!m_seek->isSliderDown())
            m_seek->setValue(0);
        m_preview->SetVolume(m_volume->value());
        m_timer->start();
        setWindowTitle(Q(path + m_texts(L"IDS_DLG_BKMUSIC_EDITNAME")));
    }
    if (!m_previewOpen)
        return;
    m_preview->Play();
    m_state = PreviewState::Playing;
    m_play->setEnabled(false);
    m_pause->setEnabled(true);
    m_stop->setEnabled(true);
}

// The timer keeps running during a pause; Tick() does nothing until m_state is Playing again.
void CMusicListDlg::PauseAction()
{
    if (m_state != PreviewState::Playing || !m_previewOpen)
        return;
    m_preview->Pause();
    m_play->setEnabled(true);
    m_pause->setEnabled(false);
    m_stop->setEnabled(true);
    m_state = PreviewState::Paused;
}

// Closes the file, so the next Play() opens the selected row afresh, from its start.
void CMusicListDlg::StopAction()
{
    if (m_state == PreviewState::Stopped || !m_previewOpen)
        return;
    m_preview->Close();
    m_previewOpen = false;
    // Playing again needs exactly one selected row, the same condition as for a double click.
    m_play->setEnabled(SelectedRows().size() == 1);
    m_pause->setEnabled(false);
    m_stop->setEnabled(false);
    m_state = PreviewState::Stopped;
    m_timer->stop();
    if (!m_seek->isSliderDown())
        m_seek->setValue(0);
    m_seek->setEnabled(false);
    setWindowTitle(Q(m_texts(L"IDS_DLG_BKMUSIC_NAME")));
}

void CMusicListDlg::Tick()
{
    if (!m_previewOpen || m_state != PreviewState::Playing)
        return;
    const int64_t length = m_preview->Length();
    const int64_t position = m_preview->Position();
    // The length is asked for again on each tick, so one that was not known when the file was
    // opened still reaches the seek bar.
    if (length > 0 && m_seek->maximum() != length)
        m_seek->setRange(0, static_cast<int>(std::min<int64_t>(length, INT32_MAX)));
    // While the user holds the handle the position is not forced on it.
    if (!m_seek->isSliderDown())
        m_seek->setValue(static_cast<int>(std::min<int64_t>(position, INT32_MAX)));
    // With a length of 0 or less the position says nothing about the end, and Finished() alone
    // decides.
    if (m_preview->Finished() || (length > 0 && position >= length))
        StopAction();
}

void CMusicListDlg::SeekTo(int64_t milliseconds)
{
    if (!m_previewOpen)
        return;
    // Playback is paused around the jump. m_state is still Playing at that point, so Play() skips
    // opening a file and just resumes. A paused preview moves and stays paused.
    if (m_state == PreviewState::Playing) {
        m_preview->Pause();
        m_preview->Seek(milliseconds);
        Play();
    } else if (m_state == PreviewState::Paused) {
        m_preview->Seek(milliseconds);
    }
}

void CMusicListDlg::Add()
{
    if (m_chooser && Take(m_chooser()))
        Fill();
}

// Appends the files that pass IsAudioFile() and names the others in one message. With two audio
// files and a text file, two are added and one is reported. Duplicates are kept. The result says
// whether anything was added, and the caller then has to call Fill().
bool CMusicListDlg::Take(const std::vector<std::wstring>& paths)
{
    bool added = false;
    std::wstring refused;
    for (const std::wstring& path : paths) {
        if (IsAudioFile(path)) {
            m_files.push_back(path);
            added = true;
        } else {
            refused += L"\n" + path;
        }
    }
    if (!refused.empty() && m_message)
        m_message(m_texts(L"IDS_DLG_BKMUSIC_NAME"), m_texts(L"IDS_DLG_BKMUSIC_NOT_AUDIO") + refused);
    return added;
}

void CMusicListDlg::Delete()
{
    // The rows index m_files directly, which holds as long as each change of m_files is followed
    // by Fill().
    if (DeleteSelected(m_files, SelectedRows()))
        Fill();
}

void CMusicListDlg::MoveUpAction()
{
    if (MoveUp(m_files, SelectedRows()))
        Fill();
}

void CMusicListDlg::MoveDownAction()
{
    if (MoveDown(m_files, SelectedRows()))
        Fill();
}

void CMusicListDlg::ShowMenu(const QPoint& at)
{
    m_selection = SelectedRows();
    const MusicCommands commands = MenuCommands();
    QMenu menu(this);
    // Makes separate menu entries instead of adding the tool bar actions themselves, because the
    // two may be enabled differently. The entries share the action's text and call the same
    // method.
    auto item = [&](QAction* action, bool enabled, void (CMusicListDlg::*run)()) {
        QAction* entry = menu.addAction(action->text());
        entry->setEnabled(enabled);
        connect(entry, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    item(m_play, commands.play, &CMusicListDlg::Play);
    item(m_pause, commands.pause, &CMusicListDlg::PauseAction);
    item(m_stop, commands.stop, &CMusicListDlg::StopAction);
    menu.addSeparator();
    item(m_add, true, &CMusicListDlg::Add);
    item(m_delete, commands.remove, &CMusicListDlg::Delete);
    menu.addSeparator();
    item(m_moveUp, commands.moveUp, &CMusicListDlg::MoveUpAction);
    item(m_moveDown, commands.moveDown, &CMusicListDlg::MoveDownAction);
    // exec() returns when the menu has closed, so the local menu outlives its use.
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

void CMusicListDlg::DropFiles(const std::vector<std::wstring>& paths, bool onList)
{
    if (!onList)
        return;
    std::vector<std::wstring> named;
    // Folders and names that are not audio are dropped without a message. What remains goes
    // through Take(), which checks again with IsAudioFile() and does report what it refuses.
    for (const std::wstring& path : paths)
        if (!QFileInfo(Q(path)).isDir() && IsAudioFileName(path))
            named.push_back(path);
    if (Take(named))
        Fill();
}

void CMusicListDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag with URLs is accepted over the whole dialog; dropEvent() decides later whether it
    // landed on the list.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMusicListDlg::dropEvent(QDropEvent* event)
{
    std::vector<std::wstring> paths;
    // URLs that are not local files are left out.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdWString());
    // The drop position is relative to the dialog. With the list at (9, 9), a drop at (20, 30)
    // becomes (11, 21), which can be tested against the list's own rectangle.
    const QPoint inList = m_list->mapFrom(this, event->position().toPoint());
    DropFiles(paths, m_list->rect().contains(inList));
    event->acceptProposedAction();
}

void CMusicListDlg::accept()
{
    // The one place where the programme's list is replaced, even by an empty one; cancelling
    // discards m_files.
    m_program.SetMusicList(m_files);
    QDialog::accept();
}

}  // namespace editors
