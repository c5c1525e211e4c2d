#pragma once
// The installation wizard: welcome, licence, install folder, progress, finish. The
// licence page only shows the licence of the language chosen. Next on the folder page
// checks that no program of the suite runs from that folder and starts
// the installation worker; Complete on the finish page writes the chosen language
// into the run-info files, (re)writes the install record, starts the player when
// asked to and opens the readme of the chosen language when the installation has one.

#include "SetupCommon/SetupPlaces.h"
#include "SetupCommon/SetupTexts.h"
#include "SetupCommon/ui/WizardFrame.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QThread;

namespace setup {

class ChoosePathPage;
class FinishPage;
class InstallProcPage;
class LicencePage;
class WelcomePage;

class InstallWizard : public WizardFrame {
    Q_OBJECT
public:
    // Shows a message to the user (a message box; tests record it).
    using Notify = std::function<void(const QString& caption, const QString& text)>;
    // Starts a program without waiting; false when it cannot be started.
    using StartProgram = std::function<bool(const QString& program)>;
    // Opens a file with the desktop's program for it, without waiting.
    using OpenFile = std::function<void(const QString& file)>;

    enum PageIndex { kWelcomePage, kLicencePage, kFolderPage, kProgressPage, kFinishPage };

    InstallWizard(SetupTexts& texts, SetupPlaces places, QByteArray payload, QString defaultFolder,
                  QWidget* parent = nullptr);
    ~InstallWizard() override;

    void setNotify(Notify notify) { m_notify = std::move(notify); }
    void setStartProgram(StartProgram start) { m_start = std::move(start); }
    void setOpenFile(OpenFile open) { m_open = std::move(open); }

    WelcomePage* welcomePage() const { return m_welcome; }
    LicencePage* licencePage() const { return m_licence; }
    ChoosePathPage* choosePathPage() const { return m_path; }
    InstallProcPage* progressPage() const { return m_progress; }
    FinishPage* finishPage() const { return m_finish; }
    QString installFolder() const { return m_folder; }

    // The default folder: /opt/<maker>/<program> for root, else below ~/.local/opt.
    static QString DefaultFolder(const SetupInfo& info);
    // The readme of a language in the install folder: "Readme<suffix>.txt".
    static QString ReadmeFile(const QString& folder, const QString& suffix);

signals:
    // The worker has ended: the files are in place (ok) or nothing was left (error).
    void installEnded(bool ok, const QString& message);

private:
    void UpdateButtons();
    void Next();
    void StartWorker();
    void WorkerEnded(bool ok, const QString& message);
    void Complete();

    SetupTexts& m_texts;
    SetupPlaces m_places;
    QByteArray m_payload;
    QString m_folder;
    WelcomePage* m_welcome;
    LicencePage* m_licence;
    ChoosePathPage* m_path;
    InstallProcPage* m_progress;
    FinishPage* m_finish;
    QThread* m_worker = nullptr;
    bool m_failed = false;
    Notify m_notify;
    StartProgram m_start;
    OpenFile m_open;
};

}  // namespace setup
