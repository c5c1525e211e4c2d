#pragma once
// "模块最小单元设计", the cell designer: the cell-size field, a list and an add button
// per lamp colour with the chosen lamp's size, the cell image, the buttons that
// delete, merge into a parallel group, separate, show the LED labels and choose the
// cell picture, OK and Exit, and the information fields of the selected LED.
//
// Opening it starts the design anew (the model is reset and given the default cell
// picture). OK keeps the design in the model for the LED layout; Exit, Escape and
// closing the window discard it. The arrow keys move the selected LEDs and Delete
// deletes them, wherever the focus is but in the cell-size field and the lamp lists;
// Ctrl+C, Ctrl+V and F4 are the hot keys of CellHotKeys, checked every 500 ms.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/cell/CellHotKeys.h"
#include "Tesmara/cell/CellModel.h"
#include "Tesmara/cell/CellPainter.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tesmara {

class CellCanvas;

class CCellDesignCtrl : public QDialog {
    Q_OBJECT
public:
    CCellDesignCtrl(CellModel& model, UserPrompts& prompts, QWidget* parent = nullptr);
    ~CCellDesignCtrl() override;

    QLineEdit* SizeField() const { return m_size; }
    QComboBox* LampList(int colour) const { return m_lists.at(size_t(colour)); }
    QLabel* LampSizeLabel(int colour) const { return m_lampSizes.at(size_t(colour)); }
    QPushButton* AddButton(int colour) const { return m_adds.at(size_t(colour)); }
    QPushButton* InfoButton() const { return m_info; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* MergeButton() const { return m_merge; }
    QPushButton* SeparateButton() const { return m_separate; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* ExitButton() const { return m_exit; }
    CellCanvas* Canvas() const { return m_canvas; }
    QLabel* TotalField() const { return m_total; }
    QLabel* LedSizeField() const { return m_ledSize; }
    QLabel* LedPixelsField() const { return m_ledPixels; }
    QLabel* LedPlaceField() const { return m_ledPlace; }
    CellHotKeys& HotKeys() { return m_hotKeys; }

    // The 500 ms check of the hot keys.
    void CheckHotKeys();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(int key);
    void Tell(const CellModel::Outcome& outcome);
    void Redraw(bool plain = false);
    void UpdateInfo();
    void ShowLampSize(int colour);
    void AddLamp(int colour);
    void ToggleLabels(bool renameButton);
    void BrowseBackground();
    void OnHotKey(CellHotKeys::Action action);

    CellModel& m_model;
    UserPrompts& m_prompts;
    CellPainter m_painter;
    QLineEdit* m_size;
    std::array<QComboBox*, 3> m_lists{};
    std::array<QLabel*, 3> m_lampSizes{};
    std::array<QPushButton*, 3> m_adds{};
    QPushButton* m_info;
    QPushButton* m_delete;
    QPushButton* m_merge;
    QPushButton* m_separate;
    QPushButton* m_browse;
    QPushButton* m_ok;
    QPushButton* m_exit;
    CellCanvas* m_canvas;
    QLabel* m_total;
    QLabel* m_ledSize;
    QLabel* m_ledPixels;
    QLabel* m_ledPlace;
    QTimer* m_timer;
    CellHotKeys m_hotKeys;
};

}  // namespace tesmara
