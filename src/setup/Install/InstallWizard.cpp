/*
 * Drives the five installer pages and the one background installation behind them. Next() leads
 * through the pages, and on the folder page it fixes m_folder and hands over to StartWorker(),
 * which unpacks the payload and writes the desktop entries on a thread of its own. That thread
 * reaches the widgets only through calls queued to the GUI thread; the last of them runs
 * WorkerEnded(), which shows the finish page or the reason of the failure. UpdateButtons() derives
 * the buttons from the current page, m_failed and the folder's usability, so it has to run after a
 * change of these.
 */
#include "InstallWizard.h"

#include "InstallPages.h"
#include "SetupCommon/ArchiveExtractor.h"
#include "SetupCommon/DesktopEntries.h"
#include "SetupCommon/InstallRecord.h"
#include "SetupCommon/RunInfoLanguage.h"
#include "SetupCommon/RunningPrograms.h"
#include "SetupCommon/SetupLock.h"
#include "SetupCommon/ui/LevelStatic.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setup {

QString InstallWizard::DefaultFolder(const SetupInfo& info)
{
    // The effective user id decides, so a run through sudo gets /opt as well.
    const QString base = ::geteuid() == 0 ? QStringLiteral("/opt") : QDir::homePath() + "/.local/opt";
    return base + '/' + info.tarn_folder + '/' + info.program_folder;
}

QString InstallWizard::ReadmeFile(const QString& folder, const QString& suffix)
{
    // The separator is added only where it is missing: "/opt/x" and "/opt/x/" with the suffix "EN"
    // both give "/opt/x/ReadmeEN.txt".
    return folder + (folder.endsWith('/') ? "" : "/") + "Readme" + suffix + ".txt";
}

InstallWizard::InstallWizard(SetupTexts& texts, SetupPlaces places, QByteArray payload, QString defaultFolder,
                             QWidget* parent)
    : WizardFrame(parent), m_texts(texts), m_places(std::move(places)), m_payload(std::move(payload))
{
    setWindowTitle(texts.Text("IDS_INSTALL_TITLE"));
    previousButton()->setText(texts.Text("IDS_INSTALL_PREVIOUS"));
    nextButton()->setText(texts.Text("IDS_INSTALL_NEXT"));
    cancelButton()->setText(texts.Text("IDS_INSTALL_CANCEL"));
    m_welcome = new WelcomePage(texts);
    m_licence = new LicencePage(texts);
    m_path = new ChoosePathPage(texts, defaultFolder);
    m_progress = new InstallProcPage;
    m_finish = new FinishPage(texts);
    AddPage(m_welcome);
    AddPage(m_licence);
    AddPage(m_path);
    AddPage(m_progress);
    AddPage(m_finish);
    // The three handlers get working defaults here; the setters can replace them before they are
    // used.
    m_notify = [this](const QString& caption, const QString& text) {
        QMessageBox::information(this, caption, text);
    };
    m_start = [](const QString& program) { return QProcess::startDetached(program, {}); };
    m_open = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    // The folder page reports when its folder becomes usable or stops being so, and Next follows
    // at once.
    connect(m_path, &ChoosePathPage::usableChanged, this, [this] { UpdateButtons(); });
    connect(this, &WizardFrame::nextClicked, this, &InstallWizard::Next);
    connect(this, &WizardFrame::previousClicked, this, [this] {
        // Back is possible from the licence and folder pages only: once the worker has started,
        // the choice of folder is final.
        if (CurrentPage() == kLicencePage || CurrentPage() == kFolderPage) {
            ShowPage(CurrentPage() - 1);
            UpdateButtons();
        }
    });
    connect(this, &WizardFrame::cancelClicked, this, [this] {
        // Cancel closes the wizard before the installation starts or after it has failed. m_worker
        // stays set after a success too, so the finish page is left through Next alone.
        if (!m_worker || m_failed)
            QDialog::reject();
    });
    ShowPage(kWelcomePage);
    UpdateButtons();
}

InstallWizard::~InstallWizard()
{
    // The thread's function reads m_payload and reports to this object, so destruction blocks
    // until that function has returned. Calls still queued for the wizard are then dropped by Qt
    // together with it.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void InstallWizard::UpdateButtons()
{
    const int page = CurrentPage();
    previousButton()->setVisible(page != kWelcomePage);
    switch (page) {
    case kWelcomePage:
    case kLicencePage:
    case kFolderPage:
        // An unusable folder keeps Next off, on the pages before it as well.
        nextButton()->setText(m_texts.Text("IDS_INSTALL_NEXT"));
        nextButton()->setEnabled(m_path->usable());
        previousButton()->setEnabled(page != kWelcomePage);
        cancelButton()->setEnabled(true);
        break;
    case kProgressPage:
        previousButton()->setEnabled(false);
        nextButton()->setEnabled(false);
        // Both other buttons are off on this page, so after a failure Cancel is the way out.
        cancelButton()->setEnabled(m_failed);
        break;
    case kFinishPage:
        previousButton()->setEnabled(false);
        nextButton()->setText(m_texts.Text("IDS_INSTALL_FINISHED"));
        nextButton()->setEnabled(true);
        cancelButton()->setEnabled(false);
        break;
    }
}

void InstallWizard::Next()
{
    switch (CurrentPage()) {
    case kWelcomePage:
    case kLicencePage:
        ShowPage(CurrentPage() + 1);
        break;
    case kFolderPage: {
        // A set m_worker means that an installation was already started; a wizard starts one at
        // most.
        if (!m_path->usable() || m_worker)
            return;
        // The cleaned path, "/opt/y" for "/opt//x/../y/", is what the check for running programs,
        // the worker and the install record all use.
        const QString folder = QDir::cleanPath(m_path->folder());
        const auto running = ProgramsRunningFrom(folder.toStdString());
        // Either sign is enough to refuse: a process running from the folder, or the program's
        // lock being held. The wizard stays on the folder page, so the user can close the program
        // and press Next again.
        if (!running.empty() || SetupLock::IsHeld(m_places.lockFolder, m_texts.Info().program_mutex.toStdString())) {
            m_notify(m_texts.Text("IDS_INSTALL_PROMP"), m_texts.Text("IDS_INSTALL_PROMPTTEXT1"));
            return;
        }
        // Must be set before StartWorker(), which takes the target folder from m_folder.
        m_folder = folder;
        ShowPage(kProgressPage);
        StartWorker();
        break;
    }
    case kFinishPage:
        Complete();
        return;
    default:
        return;
    }
    UpdateButtons();
    // Focus goes to Previous on the licence and folder pages; on the progress page the button is
    // disabled and gets none.
    if (previousButton()->isEnabled() && previousButton()->isVisible())
        previousButton()->setFocus();
}

void InstallWizard::StartWorker()
{
    // Texts, folder, places and setup information are copied here on the GUI thread, so the worker
    // does not use m_texts while the interface does. The payload is not copied: the worker reads
    // it through this object, and the destructor's wait keeps it alive.
    const fs::path folder = m_folder.toStdString();
    const QString extractText = m_texts.Text("IDS_INSTALL_EXTRACTFILE");
    const QString shortcutText = m_texts.Text("IDS_INSTALL_CREATESHORTCUT");
    const QString locationText = m_texts.Text("IDS_INSTALL_POSITONS") + m_folder;
    const SetupInfo info = m_texts.Info();
    const SetupPlaces places = m_places;
    InstallProcPage* page = m_progress;
    m_progress->status->setText(extractText);
    m_worker = QThread::create([=, this] {
        const auto result = ArchiveExtractor::Install(
            std::string_view(m_payload.constData(), static_cast<size_t>(m_payload.size())), folder,
            [page, extractText](size_t done, size_t total, const std::string& name) {
                const QString line = extractText + QString::fromStdString(name);
                // Runs on the worker thread, while widgets may be touched on the GUI thread only.
                // The call is therefore queued to the page, with its values copied because it runs
                // after this callback has returned.
                QMetaObject::invokeMethod(page, [page, line, done, total] {
                    page->progress->setRange(0, static_cast<int>(total));
                    page->progress->setValue(static_cast<int>(done));
                    page->status->setText(line);
                });
            });
        const bool ok = result.ok;
        // From here on, messages are either the one error of a failed installation or mere
        // warnings of a successful one: missing menu entries and rejected archive entries do not
        // change ok.
        std::vector<SetupMessage> messages;
        if (!ok) {
            messages.push_back(result.error);
        } else {
            QMetaObject::invokeMethod(page, [page, shortcutText] { page->status->setText(shortcutText); });
            // The payload's icons (the hicolor tree of the package), named by path.
            const auto icon = [&folder](const char* name) {
                const fs::path file = folder / "icons/hicolor/256x256/apps" / (std::string(name) + ".png");
                // An icon the payload does not hold becomes an empty path.
                return fs::exists(file) ? file : fs::path();
            };
            std::string error;
            if (!WriteDesktopEntries(DesktopEntriesFor(info, places, folder / info.program_name.toStdString(),
                                                       folder / info.uninstall_name.toStdString(),
                                                       {icon("ledsuite-player"), icon("ledsuite-setup")},
                                                       locationText.toStdString()),
                                     &error))
                messages.push_back(SetupMessage::Key("IDS_SETUP_MENU_ENTRIES_FAILED", error));
            for (const auto& r : result.rejected)
                messages.push_back(SetupMessage::Key("IDS_SETUP_LEFT_OUT", r.name, r.reason));
        }
        // The messages travel as keys and become text on the GUI thread, where m_texts is used.
        QMetaObject::invokeMethod(this, [this, ok, messages] {
            QStringList lines;
            for (const SetupMessage& m : messages)
                lines << m_texts.Say(m);
            WorkerEnded(ok, lines.join('\n'));
        });
    });
    m_worker->start();
}

void InstallWizard::WorkerEnded(bool ok, const QString& message)
{
    if (ok) {
        ShowPage(kFinishPage);
        // A message beside ok holds the warnings, which are added below the finish page's own
        // text.
        if (!message.isEmpty())
            m_finish->text->setText(m_finish->text->text() + "\n" + message.trimmed());
    } else {
        // Nothing is left half-installed; the user reads why and closes the wizard.
        m_failed = true;
        m_progress->status->setText(message);
    }
    // Comes after m_failed is set, since that flag is what enables Cancel; the signal follows
    // last, so its receivers find page and buttons up to date.
    UpdateButtons();
    emit installEnded(ok, message);
}

void InstallWizard::Complete()
{
    const fs::path folder = m_folder.toStdString();
    const SetupInfo& info = m_texts.Info();
    // Language and record are written only now, when the user leaves the finish page, not by the
    // worker.
    WriteActiveLanguage(folder, m_texts.CurrentLanguage().toStdString());
    InstallRecord record{folder.string(), (folder / info.program_name.toStdString()).string(),
                         (folder / info.uninstall_name.toStdString()).string(),
                         m_texts.CurrentLanguage().toStdString()};
    // A record that cannot be written is reported, but the program and the readme are still opened
    // if asked for.
    if (!record.Write(InstallRecord::File(m_places.recordFolder, info.tarn_folder.toStdString(),
                                          info.program_folder.toStdString())))
        m_notify(m_texts.Text("IDS_INSTALL_PROMP"), m_texts.Say(SetupMessage::Key("IDS_SETUP_RECORD_FAILED")));
    if (m_finish->run->isChecked())
        m_start(QString::fromStdString(record.programPath));
    if (m_finish->readme->isChecked()) {
        // Only a file the installation holds: a missing readme opens nothing.
        const QString readme = ReadmeFile(m_folder, m_texts.CurrentLanguage());
        std::error_code ec;
        // symlink_status does not follow links, so a symbolic link with the readme's name is not
        // opened. With the error code, a missing file gives a plain false and no exception.
        if (fs::is_regular_file(fs::symlink_status(readme.toStdString(), ec)))
            m_open(readme);
    }
    accept();
}

}  // namespace setup
