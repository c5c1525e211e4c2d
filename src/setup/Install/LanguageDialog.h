#pragma once
// "Select Language": the installer's first window, in English in every language.

#include "SetupCommon/SetupTexts.h"

#include <QDialog>

class QComboBox;

namespace setup {

class LanguageDialog : public QDialog {
    Q_OBJECT
public:
    explicit LanguageDialog(SetupTexts& texts, QWidget* parent = nullptr);
    QComboBox* list;

    void accept() override;

private:
    SetupTexts& m_texts;
};

}  // namespace setup
