/*
 * Finds a control by its id property and writes the translated text to whichever caption property
 * its class offers; the handle overload resolves the widget and takes the same path.
 */
#include "common/widgets/ItemLanguageText.h"

#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QWidget>

void SetItemLanguageText(QWidget* dialog, int controlId, const wchar_t* key)
{
    if (!dialog)
        return;
    QWidget* control = nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        const QVariant id = child->property(kControlIdProperty);
        // A widget without the property yields an invalid value that converts to 0, so without
        // isValid it would match control id 0.
        if (id.isValid() && id.toInt() == controlId) {
            control = child;
            break;
        }
    }
    if (!control)
        return;
    const std::wstring module = GetOwnModuleName();
    const QString text = QString::fromStdWString(GetModuleLanguageText(module.c_str(), key));
    // The meta-object tells which property exists, so no widget class is named here; a group box,
    // for instance, has a title but no text.
    const QMetaObject* meta = control->metaObject();
    if (meta->indexOfProperty("text") >= 0)
        control->setProperty("text", text);
    else if (meta->indexOfProperty("title") >= 0)
        control->setProperty("title", text);
    else
        control->setWindowTitle(text);
}

void SetItemLanguageText(HWND dialog, int controlId, const wchar_t* key)
{
    SetItemLanguageText(platform::ToWidget(dialog), controlId, key);
}
