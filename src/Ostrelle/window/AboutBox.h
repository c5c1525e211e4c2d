#pragma once
// The about box of the Help menu: the player's logo, its product line, the version
// recorded in runinfo.ini and the OK button.

#include <QDialog>
#include <QString>

namespace ostrelle {

class CZVVelmoraAbout final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLogo = 20000;
    static constexpr int kProductLine = 20002;
    static constexpr int kVersionLabel = 1023;
    static constexpr int kVersion = 1020;

    // `moduleFolder` holds "logo.ico" (ends with '/'); without it the player's icon shows.
    explicit CZVVelmoraAbout(const QString& moduleFolder, QWidget* parent = nullptr);

    // "major.minor.build" from runinfo.ini [version] version, "1.0.0" when it cannot be read.
    static QString VersionText();
};

}  // namespace ostrelle
