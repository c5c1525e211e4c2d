#pragma once
// The quick-setting pages' choosers as the user meets them: Qt's colour, font and
// file dialogs and the desktop's "open" for existing files.

#include "Ebbrel/QuickServices.h"

namespace ebbrel {

class QtQuickServices final : public IQuickServices {
public:
    std::optional<COLORREF> ChooseColour(QWidget* parent, COLORREF initial) override;
    std::optional<LOGFONTW> ChooseFont(QWidget* parent, const LOGFONTW& initial) override;
    std::optional<std::wstring> ChooseFile(QWidget* parent, const std::wstring& filter,
                                           const std::wstring& initial) override;
    bool OpenEditor(QWidget* parent, QuickEditor kind, IProperty* object) override;
    bool OpenWithDesktop(const std::wstring& path) override;
};

}  // namespace ebbrel
