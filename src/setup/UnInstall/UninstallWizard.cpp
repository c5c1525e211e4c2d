#include "UninstallWizard.h"

#include "SetupCommon/DesktopEntries.h"
#include "SetupCommon/InstallRecord.h"
#include "SetupCommon/ui/LevelStatic.h"
#include "SetupCommon/ui/WizardPage.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

namespace setup {
namespace {

WizardPage* MakePage(PagePicture picture, std::initializer_list<QWidget*> widgets, QWidget* parent)
{
    auto* page = new WizardPage(picture, parent);
    page->SetContent(widgets);
    return page;
}

}  // namespace

UninstallWizard::UninstallWizard(SetupTexts& texts, SetupPlaces places, UninstallPlan plan, QWidget* parent)
    : WizardFrame(parent), m_texts(texts), m_places(std::move(places)), m_plan(std::move(plan))
{
    const SetupInfo& info = texts.Info();
    setWindowTitle(texts.Text("IDS_UNINSTALL_TITLE"));
    previousButton()->setText(texts.Text("IDS_UNINSTALL_BTNBACK"));
    nextButton()->setText(texts.Text("IDS_UNINSTALL_BTNNEXT"));
    cancelButton()->setText(texts.Text("IDS_UNINSTALL_BTNCANCEL"));

    auto* folder = new QLineEdit(QString::fromStdString(m_plan.installFolder.string()));
    folder->setEnabled(false);
    m_status = PageText(nullptr, texts.Text("IDS_UNINSTALL_DELETTING"));
    m_bar = new QProgressBar;
    m_bar->setTextVisible(false);
    m_bar->setRange(0, m_plan.deleteFiles.empty() ? 100 : static_cast<int>(m_plan.Steps(false)));
    m_finishText = PageText(nullptr, texts.Text("IDS_UNINSTALL_FORMAT_SUCCESS").replace("%s", info.desktop_lnk_name));
    const QString product = info.desktop_lnk_name;
    AddPage(MakePage(PagePicture::Side,
                     {PageText(nullptr, texts.Text("IDS_UNINSTALL_FORMAT_UNISTALLSOFTWARE").replace("%s", product), true),
                      PageText(nullptr, texts.Text("IDS_UNINSTALL_CONTINUEPROMPT")), nullptr},
                     this));
    AddPage(MakePage(PagePicture::Banner,
                     {nullptr, PageText(nullptr, texts.Text("IDS_UNINSTALL_PATH")), folder, nullptr}, this));
    AddPage(MakePage(PagePicture::Banner, {nullptr, m_status, m_bar, nullptr}, this));
    m_finishTitle = PageText(nullptr, texts.Text("IDS_UNINSTALL_FINISHED"), true);
    // After a partial pass: every entry left, in a list that scrolls.
    m_failureList = new QPlainTextEdit;
    m_failureList->setReadOnly(true);
    m_failureList->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_failureList->setVisible(false);
    AddPage(MakePage(PagePicture::Side, {m_finishTitle, m_finishText, m_failureList, nullptr}, this));

    m_ask = [this](const QString& caption, const QString& text) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    connect(this, &WizardFrame::nextClicked, this, &UninstallWizard::Next);
    connect(this, &WizardFrame::previousClicked, this, [this] {
        if (!m_worker && CurrentPage() > 0 && CurrentPage() < 3) {
            ShowPage(CurrentPage() - 1);
            UpdateButtons();
        }
    });
    connect(this, &WizardFrame::cancelClicked, this, [this] {
        if (!m_worker)
            QDialog::reject();
    });
    ShowPage(0);
    UpdateButtons();
}

UninstallWizard::~UninstallWizard()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void UninstallWizard::UpdateButtons()
{
    const int page = CurrentPage();
    const bool busy = m_worker && page == 2;
    previousButton()->setVisible(page != 0);
    previousButton()->setEnabled(page != 0 && page != 3 && !busy);
    nextButton()->setEnabled(!busy);
    cancelButton()->setEnabled(page != 3 && !busy);
    nextButton()->setText(m_texts.Text(page == 3 ? "IDS_UNINSTALL_BTNFINISHED" : "IDS_UNINSTALL_BTNNEXT"));
}

void UninstallWizard::Next()
{
    const int page = CurrentPage();
    if (page == 3) {
        Finish();
        return;
    }
    if (page == 2)
        return;
    ShowPage(page + 1);
    if (page + 1 == 2 && !m_worker) {
        // The question comes before anything is removed, on the window's own thread.
        m_keep = m_plan.HasUserData() &&
                 m_ask(m_texts.Text("IDS_UNINSTALL_PROMPT"), m_texts.Text("IDS_UNINSTALL_ISSAVEUSERDATA"));
        StartWorker();
    }
    UpdateButtons();
    nextButton()->setFocus();
}

void UninstallWizard::StartWorker()
{
    const QString fileText = m_texts.Text("IDS_UNINSTALL_DELETEFILEING");
    const QString userFileText = m_texts.Text("IDS_UNINSTALL_DELETEUSERFILEING");
    const size_t steps = m_plan.Steps(m_keep);
    m_bar->setRange(0, static_cast<int>(std::max<size_t>(steps, 1)));
    m_bar->setValue(0);
    LevelStatic* status = m_status;
    QProgressBar* bar = m_bar;
    m_worker = QThread::create([=, this] {
        // Reporting every path would flood the window on large user data: the text
        // and the bar follow at most every 64th entry and the last.
        const auto outcome = CarryOut(m_plan, m_keep, [&](size_t done, const std::string& path, bool userData) {
            if (done % 64 != 0 && done != steps)
                return;
            const QString line = (userData ? userFileText : fileText) + QString::fromStdString(path);
            QMetaObject::invokeMethod(status, [status, bar, line, done] {
                status->setText(line);
                bar->setValue(static_cast<int>(done));
            });
        });
        const size_t removed = outcome.removed;
        const std::vector<SetupMessage> failures = outcome.failed;
        QMetaObject::invokeMethod(this, [this, removed, failures, steps] {
            const size_t failed = failures.size();
            m_failures = failed;
            m_bar->setValue(static_cast<int>(std::max<size_t>(steps, 1)));
            if (failed) {
                QStringList lines;
                for (const SetupMessage& f : failures)
                    lines << m_texts.Say(f);
                m_finishTitle->setText(m_texts.Say(SetupMessage::Key("IDS_SETUP_REMOVAL_INCOMPLETE_TITLE")));
                m_finishText->setText(
                    m_texts.Say(SetupMessage::Key("IDS_SETUP_REMOVAL_INCOMPLETE", std::to_string(failed), "")));
                m_failureList->setPlainText(lines.join('\n'));
                m_failureList->setVisible(true);
            }
            ShowPage(3);
            UpdateButtons();
            emit removalEnded(removed, failed);
        });
    });
    m_worker->start();
    UpdateButtons();
}

void UninstallWizard::Finish()
{
    const SetupInfo& info = m_texts.Info();
    const auto recordFile = InstallRecord::File(m_places.recordFolder, info.tarn_folder.toStdString(),
                                                info.program_folder.toStdString());
    InstallRecord record;
    // The record goes only when it names this folder (it may already name a newer
    // installation elsewhere), and with the menu entries only when everything went:
    // after a pass that left something, the record and the "Uninstall" entry lead a
    // second run to what is left.
    if (m_failures == 0 && record.Read(recordFile) && record.installPath == m_plan.installFolder.string()) {
        InstallRecord::Remove(recordFile, m_places.recordFolder);
        RemoveDesktopEntries(info, m_places);
    }
    accept();
}

}  // namespace setup
