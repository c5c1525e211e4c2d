#pragma once
// The four pages of the installation wizard: welcome, install folder, progress and
// finish. They only show; InstallWizard drives them.

#include "SetupCommon/SetupTexts.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace setup {

class LevelStatic;

class WelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePage(const SetupTexts& texts, QWidget* parent = nullptr);
    LevelStatic* title;
    LevelStatic* text;
};

class ChoosePathPage : public QWidget {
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

class InstallProcPage : public QWidget {
    Q_OBJECT
public:
    explicit InstallProcPage(QWidget* parent = nullptr);
    LevelStatic* status;
    QProgressBar* progress;
};

class FinishPage : public QWidget {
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
