/*
 * Common ground for the control pages: a text is looked up by key and set on whatever kind of
 * control asks for it, and a pattern starts only while no full-screen window is up.
 */
#include "tools/Tolvik/CTolvikPage.h"

#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CLanguageClass.h"

#include <QAbstractButton>
#include <QLabel>

CTolvikPage::CTolvikPage(TolvikContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context)) {}

void CTolvikPage::ApplyText(QWidget* widget, const char* key)
{
    const std::optional<QString> text = m_context.language.GetText(QString::fromLatin1(key));
    if (!text)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(*text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(*text);
}

void CTolvikPage::OpenFullScreen(const std::function<void(CFullScreenWnd&)>& setFields)
{
    CFullScreenWnd& window = m_context.fullScreen;
    if (window.HasWindow())
        return;
    // The fields go in before Create, so the window has its pattern from the start. An open window
    // never gets this far and keeps the fields it has.
    setFields(window);
    window.Create(m_context.screenRect());
}

uint32_t CTolvikPage::BoxColour(const QAbstractButton* red, const QAbstractButton* green, const QAbstractButton* blue)
{
    return tolvik::MakeColour(red->isChecked() ? 255 : 0, green->isChecked() ? 255 : 0, blue->isChecked() ? 255 : 0);
}
