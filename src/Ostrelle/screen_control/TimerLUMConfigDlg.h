#pragma once
// The timed brightness schedule: rows from a begin to an end point of the week with
// three codes, the first row that covers the current minute applies. A row whose
// end lies before its begin is refused (it would wrap over the week's end); OK
// writes Timerluminance.tl at once (a file that cannot be written keeps the dialog
// open with its rows); import and export read and write any .tl file.

#include "Ostrelle/screen_control/ScreenDialogServices.h"
#include "Ostrelle/settings/FrameSchedules.h"

#include <QDialog>

#include <filesystem>

class QTreeWidget;

namespace ostrelle {

class CBrightnessSliders;
class CWeekSpanEditor;

class CTimerLUMConfigDlg final : public QDialog {
    Q_OBJECT
public:
    CTimerLUMConfigDlg(const ScreenDialogServices& services, std::filesystem::path file, QWidget* parent = nullptr);

    const std::vector<TimedBrightnessItem>& Rows() const { return m_rows; }
    CWeekSpanEditor& Span() { return *m_span; }
    CBrightnessSliders& Sliders() { return *m_sliders; }
    QTreeWidget& List() { return *m_list; }
    bool AddRow();
    void DeleteSelected();
    bool Save();
    void Import(const std::filesystem::path& file);
    bool Export(const std::filesystem::path& file);

private:
    void ShowRows();

    ScreenDialogServices m_services;
    std::filesystem::path m_file;
    std::vector<TimedBrightnessItem> m_rows;
    CWeekSpanEditor* m_span = nullptr;
    CBrightnessSliders* m_sliders = nullptr;
    QTreeWidget* m_list = nullptr;
};

}  // namespace ostrelle
