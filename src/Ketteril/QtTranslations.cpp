#include "Ketteril/QtTranslations.h"

#include "Ketteril/LanguageSuffix.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ketteril {

QtTranslations::QtTranslations() = default;

// Each translator removes itself from the application when it is deleted; the locale
// is given back.
QtTranslations::~QtTranslations()
{
    if (m_previousLocale) {
        QLocale::setDefault(*m_previousLocale);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, m_previousNativeDialogsOff);
    }
}

QString QtTranslations::QtLanguageName(std::wstring_view suffix)
{
    if (!IsValidLanguageSuffix(suffix))
        return {};
    const QString text = QString::fromWCharArray(suffix.data(), static_cast<qsizetype>(suffix.size()));
    return text.mid(1, 2) + QLatin1Char('_') + text.mid(4, 2).toUpper();
}

bool QtTranslations::Install(std::wstring_view suffix, const QString& folder)
{
    m_installed.reset();
    const QString language = QtLanguageName(suffix);
    if (language.isEmpty() || !QCoreApplication::instance())
        return false;
    if (!m_previousLocale) {
        m_previousLocale = QLocale();
        m_previousNativeDialogsOff = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    }
    QLocale::setDefault(QLocale(language));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // "qt_" is the catalogue that gathers those of Qt's modules (qtbase,
    // qtmultimedia, ...); where it is missing the base module's is taken alone.
    for (const char* catalogue : {"qt_", "qtbase_"}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QLatin1String(catalogue) + language, from))
            continue;
        if (QCoreApplication::installTranslator(translator.get()))
            m_installed = std::move(translator);
        break;
    }
    return m_installed != nullptr;
}

}  // namespace ketteril
