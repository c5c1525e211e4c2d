#pragma once
// The weekly power plan: items from a start to an end with an event (0 screen off,
// 1 on, 2 power off, 3 power on), kept in ACScreen.xml. An end before the start is
// refused; OK writes the whole file at once and tells the frame (16404). A file
// that cannot be written keeps the dialog open with its items.

#include "Ostrelle/screen_control/ScreenDialogServices.h"
#include "Ostrelle/settings/FrameSchedules.h"

#include <QDialog>

#include <filesystem>

class QComboBox;
class QTreeWidget;

namespace ostrelle {

class CWeekSpanEditor;

class CACScreenPlanSettingDlg final : public QDialog {
    Q_OBJECT
public:
    CACScreenPlanSettingDlg(const ScreenDialogServices& services, std::filesystem::path file, QWidget* parent = nullptr);

    const std::vector<PowerPlanItem>& Plan() const { return m_plan; }
    CWeekSpanEditor& Span() { return *m_span; }
    QComboBox& Event() { return *m_event; }
    QTreeWidget& List() { return *m_list; }
    // Add: false (and a message) when the end lies before the start.
    bool AddItem();
    void DeleteSelected();
    // OK: false when the file could not be written.
    bool Store();

private:
    void ShowPlan();

    ScreenDialogServices m_services;
    std::filesystem::path m_file;
    std::vector<PowerPlanItem> m_plan;
    CWeekSpanEditor* m_span = nullptr;
    QComboBox* m_event = nullptr;
    QTreeWidget* m_list = nullptr;
};

}  // namespace ostrelle
