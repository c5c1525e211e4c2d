#pragma once
// Qt's own texts and formats in the active language: the buttons of message boxes and
// dialog button boxes, the file dialog's labels, the context menus of edit fields,
// and the dates of date pickers and calendars (the language's locale is the
// application's default one, whatever the system's locale is). The texts come from
// Qt's translation catalogues (Debian's qt6-translations-l10n); both are the
// application's while this object lives. Its file, colour and font dialogs are then
// Qt's own: the desktop's native dialog, which a platform theme may put in their
// place, shows the desktop's language, which the application cannot set.

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

class QTranslator;

namespace ketteril {

class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Qt's name of the language of a suffix: "_zh-cn" -> "zh_CN"; empty for a
    // suffix that is not of the form "_xx-xx".
    static QString QtLanguageName(std::wstring_view suffix);

    // Makes the language of `suffix` the default locale and installs its catalogues
    // from `folder` (Qt's own translation folder when empty), replacing those
    // installed before. False when there is no application object or no catalogue of
    // that language (English needs none: Qt's texts are English). The dialogs are Qt's
    // own whatever it returns.
    bool Install(std::wstring_view suffix, const QString& folder = {});

private:
    std::unique_ptr<QTranslator> m_installed;
    std::optional<QLocale> m_previousLocale;  // the default before the first Install
    bool m_previousNativeDialogsOff = false;  // the application's choice before it
};

}  // namespace ketteril
