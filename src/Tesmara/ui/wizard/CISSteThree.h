#pragma once
// Step three of the intelligent-setting wizard: the user reads off how many rows lie
// between two lit rows of the test pattern (1 to 16, 8 at start). Sends nothing.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QPushButton;

namespace tesmara {

class CISSteThree final : public QDialog {
public:
    explicit CISSteThree(QWidget* parent = nullptr);
    // The chosen interval, 1 to 16.
    uint16_t ScanInterval() const;
    QComboBox* Rows() const { return m_rows; }
    QPushButton* NextButton() const { return m_next; }

private:
    QComboBox* m_rows;
    QPushButton* m_next;
};

}  // namespace tesmara
