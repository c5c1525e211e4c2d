#include "InstallPages.h"

#include "SetupCommon/PathRules.h"
#include "SetupCommon/ui/LevelStatic.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {
namespace {

LevelStatic* Text(QWidget* parent, const QString& text, bool bold = false, int height = 0)
{
    auto* s = new LevelStatic(parent, false);
    s->setText(text);
    if (bold) {
        QFont f = s->font();
        f.setWeight(QFont::Bold);
        if (height)
            f.setPixelSize(height);
        s->setFont(f);
    }
    return s;
}

// The coloured band that stands where the Windows form shows its banner picture.
QWidget* Banner(QWidget* parent)
{
    auto* band = new QWidget(parent);
    band->setFixedHeight(60);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(0x1e, 0x3a, 0x5f));
    band->setPalette(p);
    return band;
}

}  // namespace

WelcomePage::WelcomePage(const SetupTexts& texts, QWidget* parent) : QWidget(parent)
{
    title = Text(this, texts.Text("IDS_INSTALL_FORMAT_INSTALLFILE").replace("%s", texts.Info().start_menu_program_name),
                 true, 20);
    text = Text(this, texts.Text("IDS_INSTALL_CONTINUEPROMPT2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addWidget(new LevelStatic(this, true));
}

ChoosePathPage::ChoosePathPage(const SetupTexts& texts, const QString& defaultFolder, QWidget* parent)
    : QWidget(parent), m_texts(texts)
{
    auto* group = new QGroupBox(texts.Text("IDS_INSTALL_INSTALLPOS"), this);
    edit = new QLineEdit(group);
    browse = new QPushButton("...", group);
    reason = Text(group, QString());
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(Text(group, texts.Text("IDS_INSTALL_CHOSEINSTALLPATH")));
    inner->addLayout(row);
    inner->addWidget(reason);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Banner(this));
    layout->addStretch(1);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addWidget(new LevelStatic(this, true));
    connect(edit, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, m_texts.Text("IDS_INSTALL_COOOSEPATH"), folder());
        if (!chosen.isEmpty())
            setFolder(FolderBelow(chosen));
    });
    setFolder(defaultFolder);
    Validate();
}

QString ChoosePathPage::folder() const { return edit->text(); }

void ChoosePathPage::setFolder(const QString& folder) { edit->setText(folder); }

QString ChoosePathPage::FolderBelow(const QString& chosen) const
{
    QString base = chosen;
    if (!base.endsWith('/'))
        base += '/';
    return base + m_texts.Info().tarn_folder + '/' + m_texts.Info().program_folder;
}

void ChoosePathPage::Validate()
{
    const PathVerdict verdict = ValidateInstallPath(folder().toStdString());
    reason->setText(m_texts.Say(verdict.reason));
    m_usable = verdict.usable;
    emit usableChanged(m_usable);
}

InstallProcPage::InstallProcPage(QWidget* parent) : QWidget(parent)
{
    status = Text(this, QString());
    progress = new QProgressBar(this);
    progress->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Banner(this));
    layout->addSpacing(40);
    layout->addWidget(status);
    layout->addWidget(progress);
    layout->addStretch(1);
    layout->addWidget(new LevelStatic(this, true));
}

FinishPage::FinishPage(const SetupTexts& texts, QWidget* parent) : QWidget(parent)
{
    title = Text(this, texts.Text("IDS_INSTALL_INSTALLFINISHED"), true, 20);
    text = Text(this, texts.Info().desktop_lnk_name + texts.Text("IDS_INSTALL_SUCCESSPROMPT"));
    run = new QCheckBox(texts.Text("IDS_INSTALL_RUN"), this);
    run->setChecked(true);
    readme = new QCheckBox(texts.Text("IDS_INSTALL_SHOWMODIFY"), this);
    readme->setChecked(true);
    readme->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addWidget(run);
    layout->addWidget(readme);
    layout->addWidget(new LevelStatic(this, true));
}

}  // namespace setup
