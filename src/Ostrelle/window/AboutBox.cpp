/*
 * Builds the whole about box in its constructor: texts from the module's language, the version
 * from the run info, and a logo with a fallback, set in a grid of three rows. The labels and the
 * button carry a numeric id as a property, by which they can be told apart.
 */
#include "Ostrelle/window/AboutBox.h"

#include "Ostrelle/window/WindowIcon.h"
#include "common/SupportHelpers.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace ostrelle {

namespace {

QString Text(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(L"Ostrelle", key)); }

// The parent owns the label, so callers need not delete it.
QLabel* Label(QWidget* parent, int id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setProperty(kControlIdProperty, id);
    return label;
}

}  // namespace

QString CZVVelmoraAbout::VersionText()
{
    int major = 1, minor = 0, build = 0;
    ReadRunInfoVersion(&major, &minor, &build);
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
}

CZVVelmoraAbout::CZVVelmoraAbout(const QString& moduleFolder, QWidget* parent) : QDialog(parent)
{
    QLabel* logo = Label(this, kLogo, {});
    const QIcon file(moduleFolder + QStringLiteral("logo.ico"));
    // A QIcon made from a missing file is not null, so the list of sizes is what tells whether the
    // file gave an image.
    const QIcon icon = file.availableSizes().isEmpty() ? PlayerWindowIcon() : file;
    const QList<QSize> sizes = icon.availableSizes();
    // The first listed size is used as it is; 32 x 32 stands in when the icon lists none.
    logo->setPixmap(icon.pixmap(sizes.isEmpty() ? QSize(32, 32) : sizes.front()));

    auto* ok = new QPushButton(Text(L"IDS_OSTREL_BTN_CONFIRM"), this);
    ok->setProperty(kControlIdProperty, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The logo spans the first two rows, beside the product line and the version pair.
    layout->addWidget(logo, 0, 0, 2, 1);
    layout->addWidget(Label(this, kProductLine, Text(L"IDS_OSTREL_DLG_SOFTWRAE")), 0, 1, 1, 2);
    layout->addWidget(Label(this, kVersionLabel, Text(L"IDS_OSTREL_DLG_SOFTWRAE_VERSION")), 1, 1);
    layout->addWidget(Label(this, kVersion, VersionText()), 1, 2);
    layout->addWidget(ok, 2, 2);
    setWindowTitle(Text(L"IDS_OSTREL_DLG_ABOUT"));
}

}  // namespace ostrelle
