/*
 * Builds the callbacks that look up module texts and show warnings.
 */
#include "common/editors/EditorTexts.h"

#include "common/SupportHelpers.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

namespace editors {

TextLookup ModuleTexts(const wchar_t* module)
{
    // Copied, so the lookup does not depend on the caller's buffer; null becomes an empty name.
    const std::wstring name = module ? module : L"";
    return [name](const wchar_t* key) { return GetModuleLanguageText(name.c_str(), key); };
}

MessageSink MessageBoxSink(QWidget* parent)
{
    // Becomes null if the widget is destroyed first; the box then has no parent.
    QPointer<QWidget> owner(parent);
    return [owner](const std::wstring& caption, const std::wstring& text) {
        QMessageBox::warning(owner, QString::fromStdWString(caption), QString::fromStdWString(text));
    };
}

}  // namespace editors
