#pragma once
// The editor of the automatic brightness rows: each row gives a display
// brightness (per cent) for a range of ambient light (lux), with a delay count and
// a description. A row is added only when its highest light exceeds its lowest
// and its brightness is at most 100 (otherwise nothing happens); the selected rows
// are deleted; the rows are exported to and imported from ".ea" profile files.
// OK hands the rows back to the caller; cancel leaves the caller's rows alone.

#include "Halvern/files/DeviceDataFile.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QSlider;
class QSpinBox;
class QTreeWidget;

class CAutoLUMConfigDlg : public QDialog {
    Q_OBJECT
public:
    // A file to open (save false) or to write; empty when cancelled.
    using ChooseFile = std::function<QString(QWidget* parent, bool save, const QString& filter, const QString& title)>;
    using ShowMessage = std::function<void(QWidget* parent, const QString& text)>;

    explicit CAutoLUMConfigDlg(QWidget* parent = nullptr);

    void SetRows(std::vector<AutoBrightnessRow> rows);
    const std::vector<AutoBrightnessRow>& Rows() const { return m_rows; }
    void SetFileChooser(ChooseFile choose) { m_choose = std::move(choose); }
    void SetMessage(ShowMessage show) { m_message = std::move(show); }
    void SetVersion(ProgramVersion version) { m_version = version; }

    // The row being edited, as the boxes show it.
    void SetEditedRow(uint32_t minimum, uint32_t maximum, int brightness, int delay, const QString& text);
    // Add: true when the edited row was accepted.
    bool AddRow();
    void DeleteSelectedRows();
    bool SaveProfile(const QString& path);
    // Empties the rows and reads the file; false when it cannot be opened or ends
    // early (the rows read before the end stay, the list stays empty).
    bool LoadProfile(const QString& path);
    void Export();
    void Import();
    void FillList();

    QTreeWidget* List() const { return m_list; }

private:
    std::vector<AutoBrightnessRow> m_rows;
    QTreeWidget* m_list = nullptr;
    QSlider* m_sliders[3] = {};  // minimum light, maximum light, display brightness
    QLineEdit* m_numbers[3] = {};
    QLineEdit* m_text = nullptr;
    QSpinBox* m_delay = nullptr;
    ChooseFile m_choose;
    ShowMessage m_message;
    ProgramVersion m_version;
};
