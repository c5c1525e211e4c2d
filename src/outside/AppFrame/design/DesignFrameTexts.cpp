/*
 * Supplies the frame's menu and dialog texts and sorts designers by what they design. Texts come
 * from the language service with an English fallback, and a table maps a module name to its texts
 * and its place in the menus.
 */
#include "outside/AppFrame/design/DesignFrameTexts.h"

#include "common/SupportHelpers.h"

#include <string>

namespace appframe {
namespace {

struct KnownDesigner {
    const char* module;
    const wchar_t* nameKey;
    const char* englishName;
    const wchar_t* filesKey;
    const char* englishFiles;
};

// The position of a row is the order that KindOfDesigner returns: Tesmara gets 0, Renquist 4 and
// an unknown name 5. Moving a row moves its menu entries.
constexpr KnownDesigner kDesigners[] = {
    {"Tesmara", L"IDS_APPFRAME_DESIGNS_MODULE", "Module", L"IDS_APPFRAME_FILES_MODULE", "Module driver files"},
    {"Garrowen", L"IDS_APPFRAME_DESIGNS_HUB", "Hub board", nullptr, nullptr},
    {"Caltrin", L"IDS_APPFRAME_DESIGNS_BOX", "Box", nullptr, nullptr},
    {"Vesperon", L"IDS_APPFRAME_DESIGNS_LARGESCREEN", "Large screen", L"IDS_APPFRAME_FILES_LARGESCREEN",
     "Large-screen driver files"},
    {"Renquist", L"IDS_APPFRAME_DESIGNS_PHYSICALSCREEN", "Physical screen", nullptr, nullptr},
};

}  // namespace

QString FrameText(const wchar_t* key, const char* english)
{
    const std::wstring text = GetModuleLanguageText(L"AppFrame", key);
    return text.empty() ? QString::fromUtf8(english) : QString::fromStdWString(text);
}

DesignerKind KindOfDesigner(const QString& moduleName)
{
    int order = 0;
    for (const KnownDesigner& known : kDesigners) {
        if (moduleName == QLatin1String(known.module))
            return {order, FrameText(known.nameKey, known.englishName),
                    known.filesKey ? FrameText(known.filesKey, known.englishFiles) : QString()};
        ++order;
    }
    return {order, moduleName, QString()};
}

QString DocumentFilter(const QString& files, const QString& registryFilter)
{
    // With files "Module driver files" and registry text "Modules (*.abc)" the result is "Module
    // driver files (*.abc)". Without a parenthesis there are no patterns to take over, so the
    // registry text stays whole.
    const qsizetype open = registryFilter.indexOf(QLatin1Char('('));
    if (files.isEmpty() || open < 0)
        return registryFilter;
    return files + QLatin1Char(' ') + registryFilter.mid(open);
}

}  // namespace appframe
