/*
 * Lets the user pick a logo picture, checks and previews it, and on OK has a worker store it and
 * send it to the card. Browsing fills the preview and the raw bytes together, and OK starts a
 * write only when both and a control are present. The worker runs WriteLogo while the modal prompt
 * holds OnOK, and m_result carries the outcome back. The dialog closes after a write only if that
 * result is 0, so a failed write leaves the choice in place for another try.
 */
#include "Halvern/dialogs/CNODviLogoSettingDlg.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/dialogs/ISenderCardControl.h"
#include "common/SupportHelpers.h"
#include "platform/AtomicFile.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <filesystem>

using namespace std::chrono_literals;

CNODviLogoSettingDlg::CNODviLogoSettingDlg(std::string programFolder, QWidget* parent)
    : QDialog(parent),
      m_programFolder(std::move(programFolder)),
      m_place(new QWidget(this)),
      m_choose([this] {
          return QFileDialog::getOpenFileName(this, QString(), QString(),
                                              QStringLiteral("Picture文件(*.bmp *.jpg *.gif *.png);;All Files(*)"));
      }),
      m_showMessage([this](const QString& text) { QMessageBox::information(this, windowTitle(), text); })
{
    setWindowTitle(QStringLiteral("无DVI信号显示LOGO"));
    // The class selector keeps the grey background to the dialog itself, so the buttons and the
    // group box don't inherit it.
    setStyleSheet(QStringLiteral("CNODviLogoSettingDlg { background: rgb(200,200,200); }"));
    auto* layout = new QGridLayout(this);
    auto* group = new QGroupBox(QStringLiteral("显示LOGO-LOGO大小为32X32像素"), this);
    auto* groupLayout = new QGridLayout(group);
    m_place->setProperty(kControlIdProperty, 5145);
    m_place->setMinimumSize(64, 64);
    m_place->setAttribute(Qt::WA_TransparentForMouseEvents);
    groupLayout->addWidget(m_place, 0, 0);
    auto* browse = new QPushButton(QStringLiteral("浏览图片..."), group);
    browse->setProperty(kControlIdProperty, 5146);
    groupLayout->addWidget(browse, 0, 1);
    layout->addWidget(group, 0, 0, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setProperty(kControlIdProperty, 1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setProperty(kControlIdProperty, 2);
    layout->addWidget(ok, 1, 1);
    layout->addWidget(cancel, 1, 2);
    connect(browse, &QPushButton::clicked, this, &CNODviLogoSettingDlg::OnBrowse);
    connect(ok, &QPushButton::clicked, this, &CNODviLogoSettingDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CNODviLogoSettingDlg::~CNODviLogoSettingDlg()
{
    // The worker is stopped before any member goes: m_prompt is destroyed ahead of m_worker, and
    // WriteLogo uses it.
    if (m_worker)
        m_worker->Stop();
}

int CNODviLogoSettingDlg::RunModal()
{
    LoadPreview();
    return exec();
}

// Prefers the controller's own logo file and falls back to the picture in the program folder. With
// no control, no file or an unreadable picture, the preview stays as it was.
void CNODviLogoSettingDlg::LoadPreview()
{
    if (!m_control)
        return;
    std::string path = m_control->AvLogoFile();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        path = m_programFolder + NoSignalLogo::kFallbackPicture;
    if (!std::filesystem::exists(path, error))
        return;
    const QImage picture(QString::fromStdString(path));
    if (!picture.isNull())
        m_preview = picture;
}

// Each check works on local copies, so a cancelled or refused choice leaves the earlier preview
// and bytes untouched.
void CNODviLogoSettingDlg::OnBrowse()
{
    const QString path = m_choose();
    if (path.isEmpty())
        return;
    const QImage test(path);
    if (test.isNull()) {
        m_showMessage(QStringLiteral("打开文件失败."));
        return;
    }
    // Both sides must match exactly, as nothing is scaled: 64 x 32 is refused just like 31 x 32.
    if (test.width() != NoSignalLogo::kSide || test.height() != NoSignalLogo::kSide) {
        m_showMessage(QStringLiteral("文件大小必须是32X32像素."));
        return;
    }
    // The file is read again as raw bytes because the decoded image can't give back the original
    // file content.
    std::string bytes;
    if (!platform::ReadWholeFile(path.toStdString(), bytes)) {
        m_showMessage(QStringLiteral("打开文件失败."));
        return;
    }
    m_bytes = std::move(bytes);
    m_preview = test;
    update();
}

void CNODviLogoSettingDlg::OnOK()
{
    // With nothing picked there is nothing to write, so OK simply closes the dialog.
    if (m_bytes.empty() || !m_control || m_preview.isNull()) {
        accept();
        return;
    }
    // The prompt is made at the first write and reused, so a test's pause function must be set
    // before then.
    if (!m_prompt) {
        m_prompt = std::make_unique<CPromptMessageDlg>(this, CPromptMessageDlg::ControllerLook());
        if (m_pause)
            m_prompt->SetPauseForTest(m_pause);
    }
    if (m_worker)
        m_worker->Stop();
    m_worker = std::make_unique<CQuibUseThread<CNODviLogoSettingDlg>>(this, &CNODviLogoSettingDlg::WriteLogo);
    // Cleared before the prompt opens, so that a success from an earlier run can't close the
    // dialog after a failure.
    m_result = -1;
    m_prompt->AttachWorker(m_worker.get());
    m_prompt->RunModal();
    // The prompt outlives this worker, which the next OK replaces, so it must not keep the
    // pointer.
    m_prompt->AttachWorker(nullptr);
    if (m_result == 0)
        accept();
}

void CNODviLogoSettingDlg::Say(const wchar_t* text)
{
    // Once the prompt's window is closed the text is dropped, while the write itself goes on.
    if (!m_prompt->IsWindowOpen())
        return;
    m_prompt->SetTextColour(CPromptMessageDlg::kGold);
    m_prompt->SetMessage(text, true);
}

// Runs on the worker. The logo file is stored first and WriteAvLogo is called only after that
// succeeded; m_result stays -1 on either failure.
void CNODviLogoSettingDlg::WriteLogo()
{
    Say(L"开始设置...");
    m_prompt->Pause(20ms);
    if (m_control) {
        // The logo file holds the chosen file's bytes unchanged, replaced whole.
        const std::filesystem::path file = m_control->AvLogoFile();
        std::error_code error;
        // An error here is not looked at, because the write below fails if the folder is still
        // absent.
        std::filesystem::create_directories(file.parent_path(), error);
        if (!platform::WriteFileAtomically(file, m_bytes)) {
            if (m_prompt->IsWindowOpen()) {
                m_prompt->Pause(200ms);
                m_prompt->Close();
            }
            return;
        }
        if (m_control->WriteAvLogo()) {
            m_result = 0;
            Say(L"成功");
        } else {
            Say(L"失败");
        }
        // Leaves the result text readable for a second before the prompt closes.
        m_prompt->Pause(1000ms);
    }
    if (m_prompt->IsWindowOpen()) {
        m_prompt->Pause(200ms);
        m_prompt->Close();
    }
}

QRect CNODviLogoSettingDlg::PreviewPlace() const
{
    return m_place->geometry();
}

void CNODviLogoSettingDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_preview.isNull())
        return;
    const QRect place = PreviewPlace();
    QPainter painter(this);
    // Centres the picture: in a place 64 wide, a 32 wide picture starts 16 pixels in.
    painter.drawImage(place.left() + (place.width() - m_preview.width()) / 2,
                      place.top() + (place.height() - m_preview.height()) / 2, m_preview);
}
