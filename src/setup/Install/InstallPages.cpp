/*
 * Builds the wizard's pages: each constructor creates its widgets and passes them to SetContent.
 * Labels are fetched there, so a later change of language does not reach a page that already
 * exists. Only the folder page reacts to input: a change of its line, typed or set through
 * setFolder, runs Validate, which updates the reason shown and emits usableChanged.
 */
#include "InstallPages.h"

#include "SetupCommon/PathRules.h"
#include "SetupCommon/ui/LevelStatic.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

WelcomePage::WelcomePage(const SetupTexts& texts, QWidget* parent) : WizardPage(PagePicture::Side, parent)
{
    // The start menu name takes the place of every "%s" in the title text.
    title = PageText(this,
                     texts.Text("IDS_INSTALL_FORMAT_INSTALLFILE").replace("%s", texts.Info().start_menu_program_name),
                     true, 20);
    text = PageText(this, texts.Text("IDS_INSTALL_CONTINUEPROMPT2"));
    SetContent({title, text, nullptr});
}

LicencePage::LicencePage(const SetupTexts& texts, QWidget* parent) : WizardPage(PagePicture::Banner, parent)
{
    title = PageText(this, texts.Text("IDS_INSTALL_LICENCE_TITLE"), true);
    prompt = PageText(this, texts.Text("IDS_INSTALL_LICENCE_PROMPT"));
    licence = new QPlainTextEdit(this);
    licence->setReadOnly(true);
    licence->setPlainText(LicenceText(texts.CurrentLicence()));
    SetContent({title, prompt, licence});
}

QString LicencePage::LicenceText(int licenceId)
{
    // The id becomes the file name, so id 3 reads ":/install/licence/3.txt".
    QFile file(":/install/licence/" + QString::number(licenceId) + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page keeps a reference to the texts for later messages, so they must outlive it.
ChoosePathPage::ChoosePathPage(const SetupTexts& texts, const QString& defaultFolder, QWidget* parent)
    : WizardPage(PagePicture::Banner, parent), m_texts(texts)
{
    auto* group = new QGroupBox(texts.Text("IDS_INSTALL_INSTALLPOS"), this);
    edit = new QLineEdit(group);
    browse = new QPushButton("...", group);
    reason = PageText(group, QString());
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(PageText(group, texts.Text("IDS_INSTALL_CHOSEINSTALLPATH")));
    inner->addLayout(row);
    inner->addWidget(reason);
    SetContent({nullptr, group, nullptr});
    connect(edit, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, m_texts.Text("IDS_INSTALL_COOOSEPATH"), folder());
        // A cancelled browser returns an empty string, and the folder typed so far stays.
        if (!chosen.isEmpty())
            setFolder(FolderBelow(chosen));
    });
    setFolder(defaultFolder);
    // setText emits textChanged only when the text differs, so an empty default folder would not
    // be checked without this call. Nobody can be connected to usableChanged yet; the page's owner
    // has to ask usable() for the first state.
    Validate();
}

QString ChoosePathPage::folder() const { return edit->text(); }

void ChoosePathPage::setFolder(const QString& folder) { edit->setText(folder); }

QString ChoosePathPage::FolderBelow(const QString& chosen) const
{
    // The slash is added only where it is missing: "/opt" becomes "/opt/", while the root "/" does
    // not turn into "//".
    QString base = chosen;
    if (!base.endsWith('/'))
        base += '/';
    return base + m_texts.Info().tarn_folder + '/' + m_texts.Info().program_folder;
}

void ChoosePathPage::Validate()
{
    const PathVerdict verdict = ValidateInstallPath(folder().toStdString());
    reason->setText(m_texts.Say(verdict.reason));
    // Stored before the signal, so that a slot calling usable() sees the new value. The signal is
    // sent on each check, even when the verdict is the same as before.
    m_usable = verdict.usable;
    emit usableChanged(m_usable);
}

InstallProcPage::InstallProcPage(QWidget* parent) : WizardPage(PagePicture::Banner, parent)
{
    status = PageText(this, QString());
    progress = new QProgressBar(this);
    progress->setTextVisible(false);
    auto* gap = new QWidget(this);
    gap->setFixedHeight(40);
    SetContent({gap, status, progress, nullptr});
}

FinishPage::FinishPage(const SetupTexts& texts, QWidget* parent) : WizardPage(PagePicture::Side, parent)
{
    title = PageText(this, texts.Text("IDS_INSTALL_INSTALLFINISHED"), true, 20);
    // The name and the text are joined directly, so any space between them has to come from the
    // text.
    text = PageText(this, texts.Info().desktop_lnk_name + texts.Text("IDS_INSTALL_SUCCESSPROMPT"));
    run = new QCheckBox(texts.Text("IDS_INSTALL_RUN"), this);
    run->setChecked(true);
    readme = new QCheckBox(texts.Text("IDS_INSTALL_SHOWMODIFY"), this);
    readme->setChecked(true);
    // An explicit hide outlasts the showing of the page, and the hidden box keeps its tick.
    readme->setVisible(false);
    SetContent({title, text, nullptr, run, readme});
}

}  // namespace setup
