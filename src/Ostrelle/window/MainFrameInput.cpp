// The main frame's hot keys and dropped files.
#include "Ostrelle/window/MainFrame.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace ostrelle {

// ---- hot keys ----

void CMainFrame::Notify(int key, int data)
{
    // Null while another application is active. A hot key counts only when the frame or a marked
    // player window is the active one.
    const QWidget* active = QApplication::activeWindow();
    ActiveWindow kind = ActiveWindow::None;
    if (active == this)
        kind = ActiveWindow::Frame;
    else if (active && active->property(kPlayerWindowMark).isValid())
        kind = ActiveWindow::PlayerWindow;
    if (kind == ActiveWindow::None)
        return;

    // The hook passes Qt's modifier flags as a plain integer.
    const auto modifiers = Qt::KeyboardModifiers(data);
    // Alt and a title's letter opens its menu, drawn or listed by the overflow button.
    if (kind == ActiveWindow::Frame && (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier && key >= Qt::Key_A &&
        key <= Qt::Key_Z && OpenMenuByMnemonic(QChar(static_cast<char16_t>(key))))
        return;
    HotKey hotKey;
    hotKey.key = key;
    hotKey.ctrl = modifiers.testFlag(Qt::ControlModifier);
    hotKey.shift = modifiers.testFlag(Qt::ShiftModifier);
    hotKey.alt = modifiers.testFlag(Qt::AltModifier);

    ILayoutControlInterface* editor = AcquireEditor();
    // The editor may be null here. Zero means that the key has no command in this kind of window.
    const int command =
        HotKeyCommand(hotKey, kind, editor, ButtonState(FrameButton::ProgrammeButtons) != 0);
    if (editor)
        editor->Release();
    if (command != 0)
        PostCommand(command);
}

// ---- dropped files ----

IPhysicsScreenDataInterface* CMainFrame::AcquireScreenData() { return GetPhysicsScreenDataInterface(); }

bool CMainFrame::AreasPerLogicScreen()
{
    const auto mode = ReadUserValue(L"PlayParameter", L"DriverWindowMode");
    // True only for a stored value other than "true": a missing entry gives false, as "true" does,
    // while "false" or an empty text gives true.
    return mode && *mode != L"true";
}

void CMainFrame::EditorShown()
{
    // The flag is set before the editor is hosted again, so code that runs during the creation
    // sees the layout as shown.
    m_core.SetShowLayout(true);
    OnRehostEditor(kClsidEditor);
}

DropResult CMainFrame::OnDropFiles(const std::vector<std::wstring>& files, QPoint position)
{
    DropPlace place;
    place.clientWidth = width();
    place.clientHeight = height();
    place.x = position.x();
    place.y = position.y();
    place.showLayout = m_core.ShowLayout();
    if (!m_classifier)  // the filter texts are read once
        m_classifier.emplace(DroppedFileClassifier::LanguageFilters());
    const DropResult result = HandleDroppedFiles(files, place, *m_classifier, *this);
    // Kept only when the editor was really called, so a drop that it had no part in leaves the
    // earlier result standing.
    if (result.editorCalled)
        m_commands->SetDropOpenResult(result.openResult);
    return result;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Takes any kind of URL, because the sorting is left to dropEvent. Without this acceptance Qt
    // would not deliver the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    std::vector<std::wstring> files;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses are left out: two files and a web link give two paths. A drop of links
        // alone reaches OnDropFiles with an empty list.
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdWString());
    }
    event->acceptProposedAction();
    OnDropFiles(files, event->position().toPoint());
}

}  // namespace ostrelle
