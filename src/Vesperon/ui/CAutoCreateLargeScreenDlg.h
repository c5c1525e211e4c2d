#pragma once
// "自动创建大屏": the box driver file, the number of boxes across (1 to 254) and down
// (at least 1), and whether the boxes are wired.

#include "common/design/lib/DesignRecords.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;

class UserPrompts;

namespace vesperon {


class CAutoCreateLargeScreenDlg : public QDialog {
    Q_OBJECT
public:
    CAutoCreateLargeScreenDlg(UserPrompts& prompts, QWidget* parent = nullptr);

    // Loads a box file as the design to create from; a missing or damaged file
    // shows a message naming it and keeps the previous choice.
    bool LoadBoxFile(const QString& path);

    const std::optional<design::BoxDesignRecord>& Design() const { return m_design; }
    uint16_t Across() const { return m_across; }
    uint16_t Down() const { return m_down; }
    bool Connect() const;

    QLineEdit* AcrossEdit() const { return m_acrossEdit; }
    QLineEdit* DownEdit() const { return m_downEdit; }
    QCheckBox* ConnectBox() const { return m_connect; }

    void accept() override;

private:
    void Browse();

    UserPrompts& m_prompts;
    QLineEdit* m_acrossEdit;
    QLineEdit* m_downEdit;
    QLineEdit* m_pathEdit;
    QCheckBox* m_connect;
    std::optional<design::BoxDesignRecord> m_design;
    uint16_t m_across = 0, m_down = 0;
};

}  // namespace vesperon
