#pragma once
// Qt's own texts in the active language: the buttons of message boxes and dialog
// button boxes, the file dialog's labels, the context menus of edit fields. They
// come from Qt's translation catalogues (Debian's qt6-translations-l10n), which are
// installed into the application while this object lives.

#include <QString>

#include <memory>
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

    // Installs the catalogues of the language of `suffix` from `folder` (Qt's own
    // translation folder when empty), replacing those installed before. False when
    // there is no application object or no catalogue of that language (English
    // needs none: Qt's texts are English).
    bool Install(std::wstring_view suffix, const QString& folder = {});

private:
    std::unique_ptr<QTranslator> m_installed;
};

}  // namespace ketteril
