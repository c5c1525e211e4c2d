#pragma once
// The sending card's colour configuration: the positive and negative GMA tables,
// six compensation values (how much of the other two primaries is added to red,
// green and blue) and three primary brightness values, one 1545-byte block. It
// opens with the controller's defaults (its own colour file, the user default, the
// shipped default, or the shipped tables; a file's compensation values are shown,
// while the brightness boxes keep theirs), imports ".cca" files (all nine values
// shown) and exports them, and
// Apply writes the block into the sending card on a worker behind the progress
// prompt. Apply and export need both tables; the controller's file (and, asked
// for, the user default) is written only once the card took the block.

#include "Halvern/dialogs/PromptedCardTask.h"
#include "Halvern/files/ColourParameterFile.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>

class IPictureQualityControl;
class QCheckBox;
class QSpinBox;

class CColorCorrectGMAConfigDlg : public QDialog {
    Q_OBJECT
public:
    // The boxes in the order of the block's bytes 1536 to 1544.
    enum Box { kGreenInRed, kBlueInRed, kRedInGreen, kBlueInGreen, kRedInBlue, kGreenInBlue, kRed, kGreen, kBlue, kBoxes };
    using ChooseFile = std::function<QString(QWidget* parent, bool save, const QString& filter, const QString& title)>;
    using ShowMessage = std::function<void(QWidget* parent, const QString& text)>;

    CColorCorrectGMAConfigDlg(IPictureQualityControl* control, std::filesystem::path programFolder,
                              QWidget* parent = nullptr);

    void SetFileChooser(ChooseFile choose) { m_choose = std::move(choose); }
    void SetMessage(ShowMessage show) { m_message = std::move(show); }

    // The controller's defaults into the block and the boxes.
    void LoadDefaults();
    bool Apply();
    void Import();
    void Export();

    const ColourParameterFile::Block& Block() const { return m_block; }
    bool TablesLoaded() const { return m_positiveLoaded && m_negativeLoaded; }
    QSpinBox* Value(int box) const { return m_boxes[static_cast<size_t>(box)]; }
    QCheckBox* DefaultCheck() const { return m_default; }
    PromptedCardTask& Task() { return m_task; }
    std::filesystem::path ControllerFile() const;

private:
    // The block's values in the first `boxes` boxes (in the order of Box).
    void ShowValues(int boxes);
    void TakeValues();

    IPictureQualityControl* m_control;
    std::filesystem::path m_programFolder;
    ColourParameterFile::Block m_block{};
    bool m_positiveLoaded = false;
    bool m_negativeLoaded = false;
    std::array<QSpinBox*, kBoxes> m_boxes{};
    QCheckBox* m_default = nullptr;
    ChooseFile m_choose;
    ShowMessage m_message;
    PromptedCardTask m_task;
};
