#pragma once
// The timed tasks of a programme in play mode "Timing": a list of tasks, each a time
// of day with optional first and last days and the weekdays it applies to, edited on
// copies; OK replaces the programme's tasks (in list order) and its pause flag, Exit
// leaves the programme as it was. A list with a task whose last day lies before its
// first day, or with two tasks starting at the same time on a shared day, is refused
// with a message and the dialog stays open.
//
// Child widgets (object names) for the tests and style sheets: "taskList", "time",
// "startCheck", "startDate", "endCheck", "endDate", "day0" (Monday) ... "day6"
// (Sunday), "pause", "add", "delete", "modify", "ok", "exit".
//
// Texts asked for: IDS_DLG_TIMESET_PROMPT1, IDS_DLG_TIMESET_PROMPT2, IDS_DLG_TIMESET_TIME,
// IDS_DLG_TIMESET_STARTDATE, IDS_DLG_TIMESET_ENDDATE, IDS_DLG_TIMESET_MON,
// IDS_DLG_TIMESET_TUES, IDS_DLG_TIMESET_WES, IDS_DLG_TIMESET_THUR, IDS_DLG_TIMESET_TRI,
// IDS_DLG_TIMESET_SAT, IDS_DLG_TIMESET_SUN, IDS_DLG_TIMESET_PLAYSET, IDS_DLG_TIMESET_ADD,
// IDS_DLG_TIMESET_DEL, IDS_DLG_TIMESET_MODIFY, IDS_DLG_OK, IDS_DLG_TIMESET_QUIT,
// IDS_DLG_TIMESET_ERROR_DATES, IDS_DLG_TIMESET_ERROR_OVERLAP and those of FormatTaskText.

#include "common/editors/EditorTexts.h"
#include "common/property/PlayTimeInfo.h"

#include <QDialog>

#include <array>
#include <vector>

class IProgramProperty;
class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;

namespace editors {

class CTimingSetting final : public QDialog {
public:
    CTimingSetting(IProgramProperty& program, TextLookup texts, QWidget* parent = nullptr);

    void SetMessageSink(MessageSink sink) { m_message = std::move(sink); }
    // The dialog's working copies, in list order.
    const std::vector<tagPlayTimeInfo>& Tasks() const { return m_tasks; }
    // The horizontal scroll extent of the task list, in pixels.
    int ListExtent() const;

    void accept() override;

private:
    void Build();
    void Refill(int select);
    void OnSelection();
    void ShowCleared();
    tagPlayTimeInfo FromControls() const;
    void OnAdd();
    void OnModify();
    void OnDelete();

    IProgramProperty& m_program;
    TextLookup m_texts;
    MessageSink m_message;
    std::vector<tagPlayTimeInfo> m_tasks;
    int m_longest = 0;

    QListWidget* m_list = nullptr;
    QTimeEdit* m_time = nullptr;
    QCheckBox* m_startCheck = nullptr;
    QDateEdit* m_startDate = nullptr;
    QCheckBox* m_endCheck = nullptr;
    QDateEdit* m_endDate = nullptr;
    std::array<QCheckBox*, 7> m_days{};
    QCheckBox* m_pause = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_modify = nullptr;
};

}  // namespace editors
