#pragma once
// The panel's choosers as the user sees them: the colour, font and open-file dialogs,
// and the editor dialogs behind the button rows (common_editors).

#include "Silvaro/PanelServices.h"

#include <QString>

class QWidget;

namespace silvaro {

class PanelDialogs final : public IPanelServices {
public:
    explicit PanelDialogs(QWidget* parent) : m_parent(parent) {}

    std::optional<COLORREF> ChooseColour(COLORREF initial) override;
    std::optional<LOGFONTW> ChooseFont(const LOGFONTW& initial) override;
    std::optional<std::wstring> ChooseFile(const std::wstring& filter) override;
    bool OpenEditor(EditorKind kind, IProperty* object) override;

    // "Text(*.a;*.b)|*.a;*.b||" as a Qt name filter list ("Text (*.a *.b)").
    static QString QtFilter(const std::wstring& filter);

private:
    QWidget* m_parent;
};

}  // namespace silvaro
