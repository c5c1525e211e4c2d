#pragma once
// The physical-screen document panel the design tool shows as a tab: the canvas
// over the whole panel, the document's life (new, open, save, save as, title) and
// the commands of its toolbar buttons.

#include "Renquist/file/PhysicsScreenFileWriter.h"
#include "Renquist/import/PortExport.h"
#include "Renquist/model/PhysicsScreenSession.h"
#include "Renquist/ui/CheckPlayer.h"
#include "Renquist/ui/PanelPrompts.h"
#include "Renquist/ui/PhysicsScreenCanvas.h"
#include "common/widgets/CommandTable.h"
#include "common/widgets/DesignDocumentPanel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace renquist {

class PhysicsScreenToolbar;

// The commands of the toolbar buttons.
enum PanelCommand {
    kCommandManual = 1025,
    kCommandAuto = 1026,
    kCommandLine = 1027,
    kCommandShowInfo = 1028,
    kCommandDelete = 1031,
    kCommandCheck = 1032,
};

class PhysicsScreenPanel final : public DesignDocumentPanel {
public:
    explicit PhysicsScreenPanel(PhysicsScreenToolbar* toolbar);
    ~PhysicsScreenPanel();
    PhysicsScreenPanel(const PhysicsScreenPanel&) = delete;
    PhysicsScreenPanel& operator=(const PhysicsScreenPanel&) = delete;

    // The window, made in `parent` when missing; null when it cannot be made.
    QWidget* CreateWindow(QWidget* parent);
    QWidget* Window() const { return m_window.data(); }
    PhysicsScreenCanvas* Canvas() const { return m_canvas.data(); }
    PhysicsScreenSession& Session() { return m_session; }

    void SetPrompts(std::unique_ptr<PanelPrompts> prompts) { m_prompts = std::move(prompts); }
    void SetExportInputs(PortExport::Inputs inputs) { m_exportInputs = std::move(inputs); }
    void SetReaders(PortScreenImport::ReaderFactory readers) { m_readers = std::move(readers); }
    // The version written by a save (the program's by default).
    void SetVersion(FileVersion version)
    {
        m_version = version;
        m_versionSet = true;
    }
    // The toolbar's commands, each registered once; refused (-1) while the canvas is
    // hidden or the connection check plays.
    const CommandTable& Commands() const { return m_commands; }
    int RunCommand(int command);
    CheckPlayer& Check() { return m_check; }
    // The design changed on the canvas.
    void DesignChanged();

    // IDesignUIPlugin
    int GetStatus() override { return m_status; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    int New() override;
    int Open(const wchar_t* path) override;
    int ZoomIn() override;
    int ZoomOut() override;
    int Scroll(int delta) override;
    int CancelMode() override;
    // The session keeps the document's state and title.
    const wchar_t* GetTitle() override;
    bool IsDocumentOpen() override { return m_session.IsModified(); }

private:
    void RegisterCommands();
    int SaveTo(bool askPath) override;
    bool IsDesignComplete() override { return m_session.IsComplete(); }
    bool AskYes(const std::wstring& question) override;
    Answer AskYesNoCancel(const std::wstring& question) override;
    // Saves; the caller stops when the design was not saved.
    bool SaveBeforeLeaving() override { return Save() == 0; }
    void DiscardDocument() override;
    void ManualCreate();
    void AutoCreate();

    PhysicsScreenSession m_session;
    CheckPlayer m_check;
    PhysicsScreenToolbar* m_toolbar;
    CommandTable m_commands;
    QPointer<QWidget> m_window;
    QPointer<PhysicsScreenCanvas> m_canvas;
    std::unique_ptr<PanelPrompts> m_prompts;
    PortExport::Inputs m_exportInputs;
    PortScreenImport::ReaderFactory m_readers;
    FileVersion m_version;
    bool m_versionSet = false;
    int m_status = 0;
    std::wstring m_title;  // the session's title, as GetTitle returned it last
};

}  // namespace renquist
