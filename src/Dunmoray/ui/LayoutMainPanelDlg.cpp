#include "Dunmoray/ui/LayoutMainPanelDlg.h"

#include "Dunmoray/editor/PlayListIterator.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/views/EditorViewServices.h"
#include "common/AnnodelIds.h"
#include "common/IDockBarCtrlBase.h"
#include "common/OstrelleIds.h"
#include "common/PardoqueIds.h"

#include <QCoreApplication>
#include <QThread>
#include <QVBoxLayout>

#include <new>

namespace {

constexpr int kApplicationClosing = 5;
constexpr int kPropertyEdited = 4106;
constexpr int kOpenNotifyManager = 20482;  // from the main frame

template <typename T>
std::vector<T> Collect(IDataIteratorInterface<T>* iterator)
{
    std::vector<T> items;
    if (!iterator)
        return items;
    for (bool more = iterator->MoveFirst(); more; more = iterator->MoveNext())
        items.push_back(iterator->GetData());
    return items;
}

}  // namespace

CLayoutMainPanelDlg::CLayoutMainPanelDlg() : m_thread(std::make_unique<QObject>()) {}

CLayoutMainPanelDlg::~CLayoutMainPanelDlg() { DestroyWindow(); }

bool CLayoutMainPanelDlg::CreateWindow(QWidget* parent)
{
    if (m_window)
        return true;
    try {
        auto window = std::make_unique<QWidget>(parent);
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, QColor(204, 204, 204));
        window->setPalette(palette);
        auto* dialog = new CLayoutMainDlg(window.get());
        auto* layout = new QVBoxLayout(window.get());  // keeps the editor at the panel's size
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(dialog);
        dialog->hide();
        m_window = std::move(window);
        m_dialog = dialog;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CLayoutMainPanelDlg::DestroyWindow()
{
    m_dialog = nullptr;
    m_window.reset();
}

LayoutEditor* CLayoutMainPanelDlg::Editor() const { return m_dialog ? &m_dialog->Editor() : nullptr; }

void CLayoutMainPanelDlg::ShowEditor()
{
    if (!m_dialog || !m_window)
        return;
    m_dialog->show();
}

int CLayoutMainPanelDlg::ShownOn(int result)
{
    if (result == 0)
        ShowEditor();
    return result;
}

// ---- notifications ----

int CLayoutMainPanelDlg::OnNotify(int msg, WPARAM wparam, LPARAM lparam)
{
    if (QThread::currentThread() == m_thread->thread())
        return HandleNotify(msg, wparam, lparam);
    if (msg == NOTIFY_TABLE_LAYOUT || msg == NOTIFY_TABLE_RENDER) {
        // The sender waits for the drawn table, which it keeps on its stack.
        int answer = 0;
        QMetaObject::invokeMethod(
            m_thread.get(), [this, msg, wparam, lparam, &answer] { answer = HandleNotify(msg, wparam, lparam); },
            Qt::BlockingQueuedConnection);
        return answer;
    }
    // Handled on the panel's thread; the sender on the other thread gets 0.
    QMetaObject::invokeMethod(
        m_thread.get(), [this, msg, wparam, lparam] { HandleNotify(msg, wparam, lparam); }, Qt::QueuedConnection);
    return 0;
}

int CLayoutMainPanelDlg::HandleNotify(int msg, WPARAM, LPARAM lparam)
{
    LayoutEditor* editor = Editor();
    if (!editor)
        return 0;
    switch (msg) {
    case kApplicationClosing:
        if (m_views)
            m_views->CloseNotifyManagers();
        editor->OnApplicationClosing();
        return 0;
    case kPropertyEdited:
        if (m_dialog)
            m_dialog->RefreshExplorerView();
        return 0;
    case NOTIFY_TABLE_RENDER:
        return m_views ? m_views->RenderTable(lparam) : 0;
    case NOTIFY_TABLE_LAYOUT:
        return m_views ? m_views->PrepareTable(lparam) : 0;
    case kOpenNotifyManager:
        if (m_views && !editor->Context().screens.empty())
            m_views->OpenNotifyManager(static_cast<int>(editor->Context().screens.size()),
                                       m_window ? m_window->window() : nullptr);
        return 0;
    case NOTIFY_PREVIOUS_PROGRAM:
    case NOTIFY_NEXT_PROGRAM:
        return editor->ForwardProgramStep(msg);
    case NOTIFY_SCREEN_PLAY_STATE:
        editor->Playback().FollowScreenPlayers();
        return 0;
    default:
        return 0;
    }
}

// ---- solutions ----

int CLayoutMainPanelDlg::NewSolution()
{
    LayoutEditor* editor = Editor();
    if (!editor)
        return 0;
    return editor->NewSolution(NewSolutionMaker::kWithDialog) == 0 ? ShownOn(0) : -1;
}

int CLayoutMainPanelDlg::NewSolutionWithScreen()
{
    LayoutEditor* editor = Editor();
    if (!editor || editor->NewSolution(NewSolutionMaker::kDefaultSolution) != 0)
        return -1;
    editor->TreeOps().CreateChildObject();
    return ShownOn(0);
}

int CLayoutMainPanelDlg::CreateScreensFromRects(IDataIteratorInterface<RECT>* rects)
{
    LayoutEditor* editor = Editor();
    if (!editor || editor->NewSolution(NewSolutionMaker::kDefaultSolution) != 0)
        return -1;
    const int result = editor->TreeOps().CreateScreensFromRects(Collect(rects));
    ShowEditor();
    return result;
}

int CLayoutMainPanelDlg::UpdateScreenPositions(IDataIteratorInterface<POINT>* points)
{
    LayoutEditor* editor = Editor();
    return editor ? editor->TreeOps().ApplyScreenPositions(Collect(points)) : 0;
}

int CLayoutMainPanelDlg::OpenSolutionFile(const wchar_t* path)
{
    LayoutEditor* editor = Editor();
    if (!editor || !path)
        return -1;
    return ShownOn(editor->Document().OpenFile(path));
}

int CLayoutMainPanelDlg::OpenSolutionDialog()
{
    LayoutEditor* editor = Editor();
    return editor ? ShownOn(editor->Document().OpenDialog()) : -1;
}

int CLayoutMainPanelDlg::CloseSolution()
{
    LayoutEditor* editor = Editor();
    if (!editor)
        return -1;
    // The question may keep the solution: then the editor stays as it is.
    const int result = editor->Document().Close();
    if (result == 0 && m_dialog)
        m_dialog->hide();
    return result;
}

int CLayoutMainPanelDlg::Save()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Document().Save() : -1;
}

int CLayoutMainPanelDlg::SaveAs()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Document().SaveAs() : -1;
}

int CLayoutMainPanelDlg::OpenRecentSolution(int index)
{
    LayoutEditor* editor = Editor();
    return editor ? ShownOn(editor->Document().OpenRecent(index)) : -1;
}

// ---- playback ----

int CLayoutMainPanelDlg::Play()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Playback().Play() : -1;
}

int CLayoutMainPanelDlg::Pause()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Playback().Pause() : -1;
}

int CLayoutMainPanelDlg::Stop()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Playback().Stop() : -1;
}

int CLayoutMainPanelDlg::Preview(IProperty* object)
{
    LayoutEditor* editor = Editor();
    if (!editor)
        return -1;
    if (object)
        object->SetSelected(1);
    return editor->Playback().Preview();
}

// ---- building ----

int CLayoutMainPanelDlg::AddChild()
{
    LayoutEditor* editor = Editor();
    return editor && m_dialog->isVisible() ? editor->TreeOps().CreateChildObject() : -1;
}

int CLayoutMainPanelDlg::AddFiles(IDataIteratorInterface<const wchar_t*>* files)
{
    LayoutEditor* editor = Editor();
    if (!editor || !m_dialog->isVisible())
        return -1;
    std::vector<std::wstring> paths;
    for (const wchar_t* path : Collect(files))
        if (path)
            paths.emplace_back(path);
    return editor->TreeOps().AddFilesFromList(paths);
}

int CLayoutMainPanelDlg::DeleteSelection()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Deleter().DeleteSelection() : -1;
}

int CLayoutMainPanelDlg::Cut()
{
    LayoutEditor* editor = Editor();
    return editor && m_dialog->isVisible() ? editor->Clipboard().CutOrCopy(0) : -1;
}

int CLayoutMainPanelDlg::Copy()
{
    LayoutEditor* editor = Editor();
    return editor && m_dialog->isVisible() ? editor->Clipboard().CutOrCopy(1) : -1;
}

int CLayoutMainPanelDlg::Paste()
{
    LayoutEditor* editor = Editor();
    return editor && m_dialog->isVisible() ? editor->Clipboard().Paste() : -1;
}

int CLayoutMainPanelDlg::MoveForward()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Reorderer().MoveForward() : -1;
}

int CLayoutMainPanelDlg::MoveBackward()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Reorderer().MoveBackward() : -1;
}

int CLayoutMainPanelDlg::SelectParent()
{
    LayoutEditor* editor = Editor();
    if (!editor)
        return 0;
    ISolutionTreeMgr* tree = editor->Context().tree;
    if (!tree)
        return -1;
    if (IProperty* parent = tree->GetSelectedParent())
        tree->Select(parent);
    return 0;
}

// ---- history ----

bool CLayoutMainPanelDlg::CanGoBack()
{
    LayoutEditor* editor = Editor();
    return editor && editor->History().CanGoBack() > 0;
}

bool CLayoutMainPanelDlg::CanGoForward()
{
    LayoutEditor* editor = Editor();
    return editor && editor->History().CanGoForward() > 0;
}

bool CLayoutMainPanelDlg::CanGoUp()
{
    LayoutEditor* editor = Editor();
    return editor && editor->IsObjectSelected();
}

int CLayoutMainPanelDlg::GoBack()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->History().GoBack() : -1;
}

int CLayoutMainPanelDlg::ShowBackMenu(int x, int y)
{
    LayoutEditor* editor = Editor();
    return editor ? editor->History().ShowBackMenu(x, y) : -1;
}

int CLayoutMainPanelDlg::GoForward()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->History().GoForward() : -1;
}

int CLayoutMainPanelDlg::ShowForwardMenu(int x, int y)
{
    LayoutEditor* editor = Editor();
    return editor ? editor->History().ShowForwardMenu(x, y) : -1;
}

// ---- dock panels: the editor dialog's dock panel manager shows and hides them ----

bool CLayoutMainPanelDlg::IsExplorerShown() { return m_dialog && m_dialog->IsDockPanelShown(DOCK_PANEL_SOLUTION_TREE); }

bool CLayoutMainPanelDlg::IsPropertyPanelShown()
{
    return m_dialog && m_dialog->IsDockPanelShown(DOCK_PANEL_PROPERTIES);
}

int CLayoutMainPanelDlg::ToggleExplorer() { return m_dialog ? m_dialog->ToggleDockPanel(DOCK_PANEL_SOLUTION_TREE) : -1; }

int CLayoutMainPanelDlg::TogglePropertyPanel()
{
    return m_dialog ? m_dialog->ToggleDockPanel(DOCK_PANEL_PROPERTIES) : -1;
}

// ---- state ----

bool CLayoutMainPanelDlg::CanPlay()
{
    LayoutEditor* editor = Editor();
    return editor && !editor->Playback().IsRunning() && editor->Playback().CanPlay();
}

bool CLayoutMainPanelDlg::IsRunning()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Playback().IsRunning();
}

bool CLayoutMainPanelDlg::CanPreview()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Playback().CanPreview();
}

bool CLayoutMainPanelDlg::IsPlaying()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Playback().IsPlaying();
}

bool CLayoutMainPanelDlg::IsPaused()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Playback().IsPaused();
}

int CLayoutMainPanelDlg::ShowScreenMenu(int x, int y)
{
    LayoutEditor* editor = Editor();
    if (!editor || !editor->Playback().IsPlaying())
        return -1;
    m_dialog->ShowMenu(editor->Playback().ScreenMenu(), x, y);
    return 0;
}

int CLayoutMainPanelDlg::GetCurrentScreenIndex()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Playback().CurrentScreen() : -1;
}

const wchar_t* CLayoutMainPanelDlg::GetScreenName(int index)
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Playback().ScreenName(index) : nullptr;
}

IPlayListIteratorInterface* CLayoutMainPanelDlg::GetPlayList()
{
    LayoutEditor* editor = Editor();
    return editor ? new (std::nothrow) PlayListIterator(editor->Playback().PlayingItems()) : nullptr;
}

bool CLayoutMainPanelDlg::IsEditorReady() { return Editor() != nullptr; }

int CLayoutMainPanelDlg::GetVolume()
{
    LayoutEditor* editor = Editor();
    return editor ? static_cast<int>(editor->Volume().Volume()) : 0;
}

bool CLayoutMainPanelDlg::GetMute()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Volume().Mute();
}

void CLayoutMainPanelDlg::SetVolume(int volume)
{
    if (LayoutEditor* editor = Editor(); editor && volume >= 0 && volume <= 255)
        editor->Playback().SetVolume(static_cast<unsigned>(volume));
}

void CLayoutMainPanelDlg::SetMute(bool mute)
{
    if (LayoutEditor* editor = Editor())
        editor->Playback().SetMute(mute);
}

int CLayoutMainPanelDlg::GetMoveState()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Reorderer().GetMoveState() : 0;
}

int CLayoutMainPanelDlg::GetLockState()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Clipboard().GetLockState() : 0;
}

bool CLayoutMainPanelDlg::CanPaste()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Clipboard().CanPaste();
}

int CLayoutMainPanelDlg::GetCopyState()
{
    LayoutEditor* editor = Editor();
    return editor ? editor->Clipboard().GetCopyState() : 0;
}

bool CLayoutMainPanelDlg::CanDelete()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Clipboard().CanDelete();
}

bool CLayoutMainPanelDlg::HasSolution()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Context().solution != nullptr;
}

bool CLayoutMainPanelDlg::IsModified()
{
    LayoutEditor* editor = Editor();
    return editor && m_dialog->isVisible() && editor->IsModified();
}

bool CLayoutMainPanelDlg::ShowPlayerWindows(bool show)
{
    LayoutEditor* editor = Editor();
    if (!editor || editor->Context().screens.empty() || editor->Context().preview)
        return false;
    for (const auto& screen : editor->Context().screens)
        if (screen->player)
            if (QWidget* window = reinterpret_cast<QWidget*>(screen->player->GetHwnd()))
                window->setVisible(show);
    m_dialog->RefreshPlayerOrder();
    return true;
}

bool CLayoutMainPanelDlg::ToggleBackgroundPlay()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Placement().ToggleBackgroundPlay();
}

bool CLayoutMainPanelDlg::GetBackgroundPlay()
{
    LayoutEditor* editor = Editor();
    return editor && editor->Placement().BackgroundPlay();
}

bool CLayoutMainPanelDlg::GetSecondaryMonitorRect(RECT* out)
{
    LayoutEditor* editor = Editor();
    if (!editor || !out)
        return false;
    *out = editor->Placement().Monitors().secondary;
    return true;
}

int CLayoutMainPanelDlg::GetScreenPlayerCount()
{
    LayoutEditor* editor = Editor();
    return editor ? static_cast<int>(editor->Context().screens.size()) : 0;
}

bool CLayoutMainPanelDlg::ShowScreenNotify(int index, IProperty* text)
{
    LayoutEditor* editor = Editor();
    return editor && editor->Placement().ShowScreenNotify(index, text);
}

bool CLayoutMainPanelDlg::StopScreenNotify(int index)
{
    LayoutEditor* editor = Editor();
    return editor && editor->Placement().StopScreenNotify(index);
}
