#pragma once
// The five pages of the installation wizard: welcome, licence, install folder,
// progress and finish. They only show; InstallWizard drives them.

#include "SetupCommon/SetupTexts.h"
#include "SetupCommon/ui/WizardPage.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace setup {

class LevelStatic;

class WelcomePage : public WizardPage {
    Q_OBJECT
public:
    explicit WelcomePage(const SetupTexts& texts, QWidget* parent = nullptr);
    LevelStatic* title;
    LevelStatic* text;
};

// The suite's licence in the language chosen, to be read: nothing is asked.
class LicencePage : public WizardPage {
    Q_OBJECT
public:
    explicit LicencePage(const SetupTexts& texts, QWidget* parent = nullptr);
    LevelStatic* title;
    LevelStatic* prompt;
    QPlainTextEdit* licence;

    // The licence text the installer carries under a language's licence id; empty for
    // an id it lacks.
    static QString LicenceText(int licenceId);
};

class ChoosePathPage : public WizardPage {
    Q_OBJECT
public:
    ChoosePathPage(const SetupTexts& texts, const QString& defaultFolder, QWidget* parent = nullptr);
    QString folder() const;
    void setFolder(const QString& folder);
    bool usable() const { return m_usable; }
    // The folder chosen in a folder browser, followed by the maker's and the
    // program's folder names.
    QString FolderBelow(const QString& chosen) const;

    QLineEdit* edit;
    QPushButton* browse;
    LevelStatic* reason;  // why the folder cannot be used

signals:
    void usableChanged(bool usable);

private:
    void Validate();
    const SetupTexts& m_texts;
    bool m_usable = false;
};

class InstallProcPage : public WizardPage {
    Q_OBJECT
public:
    explicit InstallProcPage(QWidget* parent = nullptr);
    LevelStatic* status;
    QProgressBar* progress;
};

class FinishPage : public WizardPage {
    Q_OBJECT
public:
    explicit FinishPage(const SetupTexts& texts, QWidget* parent = nullptr);
    LevelStatic* title;
    LevelStatic* text;
    QCheckBox* run;
    // "Show the new features and changes": ticked and never shown, so the readme of
    // the chosen language is opened whenever the installation holds one.
    QCheckBox* readme;
};

}  // namespace setup
