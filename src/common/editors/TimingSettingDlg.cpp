#include "common/editors/TimingSettingDlg.h"

#include "common/editors/ScheduleRules.h"
#include "common/property/IProgramProperty.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace editors {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

QDate ToQDate(const PlayDate& date) { return QDate(date.year, date.month, date.day); }

PlayDate FromQDate(const QDate& date)
{
    return PlayDate{static_cast<int16_t>(date.year()), static_cast<int16_t>(date.month()),
                    static_cast<int16_t>(date.day())};
}

}  // namespace

CTimingSetting::CTimingSetting(IProgramProperty& program, TextLookup texts, QWidget* parent)
    : QDialog(parent), m_program(program), m_texts(std::move(texts)), m_message(MessageBoxSink(this))
{
    Build();
    if (ITimeRecordset* records = m_program.GetTimeRecordset()) {
        if (records->MoveFirst()) {
            do {
                if (const tagPlayTimeInfo* record = records->GetData())
                    m_tasks.push_back(*record);
            } while (records->MoveNext());
        }
    }
    m_pause->setChecked(m_program.GetPauseOnTimedStart());
    Refill(-1);
    ShowCleared();
}

void CTimingSetting::Build()
{
    setWindowTitle(Q(m_texts(L"IDS_DLG_TIMESET_PROMPT1")));
    auto* layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("taskList"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_list, 1);

    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    auto* setting = new QGroupBox(Q(m_texts(L"IDS_DLG_TIMESET_PROMPT1")), this);
    auto* grid = new QGridLayout(setting);
    grid->addWidget(new QLabel(Q(m_texts(L"IDS_DLG_TIMESET_TIME")), setting), 0, 0);
    m_time = new QTimeEdit(QTime::currentTime(), setting);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    grid->addWidget(m_time, 0, 1);
    m_startCheck = new QCheckBox(Q(m_texts(L"IDS_DLG_TIMESET_STARTDATE")), setting);
    m_startCheck->setObjectName(QStringLiteral("startCheck"));
    m_startDate = new QDateEdit(QDate::currentDate(), setting);
    m_startDate->setObjectName(QStringLiteral("startDate"));
    m_endCheck = new QCheckBox(Q(m_texts(L"IDS_DLG_TIMESET_ENDDATE")), setting);
    m_endCheck->setObjectName(QStringLiteral("endCheck"));
    m_endDate = new QDateEdit(QDate::currentDate(), setting);
    m_endDate->setObjectName(QStringLiteral("endDate"));
    grid->addWidget(m_startCheck, 1, 0);
    grid->addWidget(m_startDate, 1, 1);
    grid->addWidget(m_endCheck, 2, 0);
    grid->addWidget(m_endDate, 2, 1);
    side->addWidget(setting);

    auto* days = new QGroupBox(Q(m_texts(L"IDS_DLG_TIMESET_PROMPT2")), this);
    auto* dayGrid = new QGridLayout(days);
    static constexpr std::array<const wchar_t*, 7> kDayKeys = {
        L"IDS_DLG_TIMESET_MON", L"IDS_DLG_TIMESET_TUES", L"IDS_DLG_TIMESET_WES", L"IDS_DLG_TIMESET_THUR",
        L"IDS_DLG_TIMESET_TRI", L"IDS_DLG_TIMESET_SAT",  L"IDS_DLG_TIMESET_SUN"};
    for (size_t day = 0; day < kDayKeys.size(); ++day) {
        m_days[day] = new QCheckBox(Q(m_texts(kDayKeys[day])), days);
        m_days[day]->setObjectName(QStringLiteral("day%1").arg(day));
        dayGrid->addWidget(m_days[day], static_cast<int>(day / 4), static_cast<int>(day % 4));
    }
    side->addWidget(days);
    m_pause = new QCheckBox(Q(m_texts(L"IDS_DLG_TIMESET_PLAYSET")), this);
    m_pause->setObjectName(QStringLiteral("pause"));
    side->addWidget(m_pause);

    auto* buttons = new QHBoxLayout;
    side->addLayout(buttons);
    auto makeButton = [&](const wchar_t* key, const char* name) {
        auto* button = new QPushButton(Q(m_texts(key)), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* add = makeButton(L"IDS_DLG_TIMESET_ADD", "add");
    m_delete = makeButton(L"IDS_DLG_TIMESET_DEL", "delete");
    m_modify = makeButton(L"IDS_DLG_TIMESET_MODIFY", "modify");
    QPushButton* ok = makeButton(L"IDS_DLG_OK", "ok");
    ok->setDefault(true);
    QPushButton* exit = makeButton(L"IDS_DLG_TIMESET_QUIT", "exit");

    connect(m_startCheck, &QCheckBox::toggled, m_startDate, &QWidget::setEnabled);
    connect(m_endCheck, &QCheckBox::toggled, m_endDate, &QWidget::setEnabled);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelection(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_modify, &QPushButton::clicked, this, [this] { OnModify(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

int CTimingSetting::ListExtent() const { return TaskListExtent(m_longest); }

void CTimingSetting::Refill(int select)
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_longest = 0;
    for (const tagPlayTimeInfo& task : m_tasks) {
        const std::wstring text = FormatTaskText(task, m_texts);
        m_longest = std::max(m_longest, static_cast<int>(text.size()));
        m_list->addItem(Q(text));
    }
    m_list->setMinimumWidth(std::min(ListExtent(), 240));
    if (select >= 0 && select < m_list->count())
        m_list->setCurrentRow(select);
}

void CTimingSetting::ShowCleared()
{
    m_delete->setEnabled(false);
    m_modify->setEnabled(false);
    m_startCheck->setChecked(false);
    m_endCheck->setChecked(false);
    m_startDate->setEnabled(false);
    m_endDate->setEnabled(false);
    for (QCheckBox* day : m_days)
        day->setChecked(true);
}

void CTimingSetting::OnSelection()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_tasks.size()) || m_list->selectedItems().isEmpty()) {
        ShowCleared();
        return;
    }
    const tagPlayTimeInfo& task = m_tasks[static_cast<size_t>(row)];
    m_delete->setEnabled(true);
    m_modify->setEnabled(true);
    if (task.time)
        m_time->setTime(QTime(task.time->hour, task.time->minute));
    m_startCheck->setChecked(task.startDate.has_value());
    m_startDate->setEnabled(task.startDate.has_value());
    m_startDate->setDate(task.startDate ? ToQDate(*task.startDate) : QDate::currentDate());
    m_endCheck->setChecked(task.endDate.has_value());
    m_endDate->setEnabled(task.endDate.has_value());
    m_endDate->setDate(task.endDate ? ToQDate(*task.endDate) : QDate::currentDate());
    for (size_t day = 0; day < m_days.size(); ++day)
        m_days[day]->setChecked((task.weekdays & (1 << day)) != 0);
}

tagPlayTimeInfo CTimingSetting::FromControls() const
{
    tagPlayTimeInfo task;
    for (size_t day = 0; day < m_days.size(); ++day)
        if (m_days[day]->isChecked())
            task.weekdays = static_cast<int16_t>(task.weekdays | (1 << day));
    task.SetTime(static_cast<int16_t>(m_time->time().hour()), static_cast<int16_t>(m_time->time().minute()));
    if (m_startCheck->isChecked())
        task.startDate = FromQDate(m_startDate->date());
    if (m_endCheck->isChecked())
        task.endDate = FromQDate(m_endDate->date());
    return task;
}

void CTimingSetting::OnAdd()
{
    const int previous = m_list->currentRow();
    m_tasks.push_back(FromControls());
    Refill(previous);
}

void CTimingSetting::OnModify()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_tasks.size()))
        return;
    m_tasks[static_cast<size_t>(row)] = FromControls();
    Refill(row);
}

void CTimingSetting::OnDelete()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_tasks.size()))
        return;
    m_tasks.erase(m_tasks.begin() + row);
    Refill(-1);
    ShowCleared();
}

void CTimingSetting::accept()
{
    const TaskListCheck check = CheckTaskList(m_tasks);
    if (check.problem != TaskListProblem::None) {
        if (m_message)
            m_message(m_texts(L"IDS_DLG_TIMESET_PROMPT1"), m_texts(TaskListProblemKey(check.problem)));
        m_list->setCurrentRow(check.problem == TaskListProblem::Overlap ? check.second : check.first);
        return;
    }
    m_program.ClearTimeRecords();
    for (const tagPlayTimeInfo& task : m_tasks)
        m_program.AddTimeRecord(new tagPlayTimeInfo(task));
    m_program.SetPauseOnTimedStart(m_pause->isChecked());
    QDialog::accept();
}

}  // namespace editors
