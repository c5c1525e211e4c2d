/*
 * Lets the user choose a box's display values and keeps the lists consistent with each other while
 * they change. Start fills the lists from the settings and the box record, and m_shown remembers
 * the values they then stand for. A change to one of the four scheduled values goes through
 * TakeChange, which either takes new candidates and moves m_shown on, or puts the old selection
 * back. OnOk checks the selections and hands the chosen values to the caller's settings and box
 * record, which the dialog holds by reference and which must therefore outlive it.
 */
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"

#include "common/SupportHelpers.h"
#include "common/widgets/UserPrompts.h"
#include "Caltrin/model/DisplayChoices.h"
#include "Caltrin/ui/CSliderCtrlEx.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace caltrin {
namespace {

QString LanguageText(const wchar_t* key, const wchar_t* chinese)
{
    return QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", key, chinese));
}
const QString kInvalid = QStringLiteral("parameter is invalid!!!");

// Selects the entry whose item data is `value`; false (selection kept) when none is.
bool SelectData(QComboBox* combo, int value)
{
    const int index = combo->findData(value);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

// Gives -1 when nothing is selected. Callers that may meet an empty list raise this to 0 before
// narrowing it, because -1 as a uint16_t would turn into 65535.
int DataOf(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

}  // namespace

const std::vector<std::pair<const char*, uint16_t>>& CBoxSettingParameterCtrl::ClockDelayStops()
{
    // The codes do not rise with the labels. A negative stop has its size divided by 8, a positive
    // one has 8 added to that: -24 gives 3 and 24 gives 11.
    static const std::vector<std::pair<const char*, uint16_t>> stops = {
        {"-32", 4}, {"-24", 3}, {"-16", 2}, {"-8", 1}, {"0", 0}, {"8", 9}, {"16", 10}, {"24", 11}, {"32", 12},
    };
    return stops;
}

CBoxSettingParameterCtrl::CBoxSettingParameterCtrl(DisplayParameterSettings& settings, BoxDisplayValues& box,
                                                   DisplayParameterLists lists, Services services, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_box(box),
      m_lists(std::move(lists)),
      m_services(std::move(services)),
      m_frame(new QComboBox(this)),
      m_refresh(new QComboBox(this)),
      m_gray(new QComboBox(this)),
      m_clock(new QComboBox(this)),
      m_duty(new QComboBox(this)),
      m_efficiency(new QComboBox(this)),
      m_delay(new CSliderCtrlEx())
{
    setWindowTitle(LanguageText(L"IDS_BOX_PARAMETER_CAPTION", L"箱体设置参数"));
    auto* form = new QGridLayout;
    // The order here is the order of the rows on the page; the clock delay row follows with the
    // next free row number.
    const std::pair<const wchar_t*, QComboBox*> rows[] = {
        {L"IDS_BOX_SETTING_FRAME", m_frame},          {L"IDS_BOX_SETTING_REFLUSHGHZ", m_refresh},
        {L"IDS_BOX_SETTING_OUTPUTLEVEL", m_gray},     {L"IDS_BOX_SETTING_OUTPUTSHIFTHZ", m_clock},
        {L"IDS_BOX_SETTING_DUTYCYCLE", m_duty},       {L"IDS_BOX_SETTING_EFFICIENCY", m_efficiency},
    };
    int row = 0;
    for (const auto& [key, combo] : rows) {
        form->addWidget(new QLabel(Text(key), this), row, 0);
        form->addWidget(combo, row, 1);
        ++row;
    }
    form->addWidget(new QLabel(Text(L"IDS_BOX_SETTING_CLOCKDELAY"), this), row, 0);
    auto* holder = new QWidget(this);
    holder->setFixedSize(500, 44);
    m_delay->Create(QRect(0, 0, 500, 44), holder);
    form->addWidget(holder, row, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(L"IDS_BOX_SETTING_SCCM_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(L"IDS_BOX_SETTING_SCCM_CANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // activated is sent for a choice by the user and not for setCurrentIndex, so filling a list or
    // restoring a value does not ask for another scheduling. It is also sent when the same entry
    // is picked again, which is why the handlers first compare with m_shown. Duty, delay and
    // efficiency need no scheduling and are read in OnOk.
    connect(m_frame, &QComboBox::activated, this, [this] { OnFrameChanged(); });
    connect(m_refresh, &QComboBox::activated, this, [this] { OnRefreshChanged(); });
    connect(m_gray, &QComboBox::activated, this, [this] { OnGrayLevelChanged(); });
    connect(m_clock, &QComboBox::activated, this, [this] { OnScanClockChanged(); });
}

CBoxSettingParameterCtrl::~CBoxSettingParameterCtrl() = default;

QString CBoxSettingParameterCtrl::Text(const wchar_t* key) const
{
    return m_services.text ? QString::fromStdWString(m_services.text(key)) : QString();
}

void CBoxSettingParameterCtrl::Message(const QString& text)
{
    if (m_services.message)
        m_services.message(text);
    else
        StandardPrompts().Tell(this, text);
}

// May be called again: the lists are cleared and refilled, while the slider's stops are added just
// once. The frame rate and scan clock are selected before the refresh and duty lists are filled,
// because those two lists depend on them.
void CBoxSettingParameterCtrl::Start()
{
    m_started = true;
    m_settings.rotation = m_box.rotated ? 90 : 0;
    if (m_delay->Count() == 0)
        for (const auto& [label, code] : ClockDelayStops())
            m_delay->AddItem(QString::fromLatin1(label), code);
    // The zero stop is selected first, as the fallback for a code that is not among the stops.
    // Code 10 then moves the slider to 16, while code 7 leaves it at 0.
    for (int i = 0; i < m_delay->Count(); ++i)
        if (m_delay->GetItemValue(i) == 0)
            m_delay->SetSelected(i);
    for (int i = 0; i < m_delay->Count(); ++i)
        if (m_delay->GetItemValue(i) == m_settings.clockDelayCode)
            m_delay->SetSelected(i);
    m_delay->Redraw();

    m_frame->clear();
    for (const DisplayParameterLists::Frame& f : m_lists.frames)
        m_frame->addItem(QString::number(f.frameRate), f.frameRate);
    m_gray->clear();
    for (uint16_t g : m_lists.grayLevels)
        m_gray->addItem(QString::number(g), g);
    m_clock->clear();
    for (const auto& [text, divider] : m_lists.scanClocks)
        m_clock->addItem(QString::fromStdWString(text), divider);
    // A value missing from its list leaves the first entry selected, since a combo box selects the
    // first item added to it.
    SelectData(m_frame, m_box.frameRate);
    SelectData(m_gray, m_box.outputGrayLevel);
    SelectData(m_clock, m_box.scanClockDivider);
    FillRefresh(static_cast<uint16_t>(std::max(DataOf(m_frame), 0)), m_box.refreshFrequency);
    FillDuty(static_cast<uint16_t>(std::max(DataOf(m_clock), 0)), m_settings.dutyNumerator);
    m_candidates = m_settings.candidates;
    FillEfficiency();
    // Taken last, when every list has its final selection; the change handlers compare with it and
    // restore from it.
    m_shown = Chosen();
}

int CBoxSettingParameterCtrl::exec()
{
    // A caller may run Start itself and change the controls before exec; filling them again here
    // would undo that.
    if (!m_started)
        Start();
    return QDialog::exec();
}

// Lists the refresh rates that belong to one frame rate. If selectValue is not among them, the
// first rate is selected. An unknown frame rate leaves the list empty, and OnOk then refuses the
// page.
void CBoxSettingParameterCtrl::FillRefresh(uint16_t frameRate, int selectValue)
{
    m_refresh->clear();
    for (const DisplayParameterLists::Frame& f : m_lists.frames)
        if (f.frameRate == frameRate) {
            for (uint16_t r : f.refreshRates)
                m_refresh->addItem(QString::number(r), r);
            break;
        }
    if (m_refresh->count() > 0 && !SelectData(m_refresh, selectValue))
        m_refresh->setCurrentIndex(0);
}

void CBoxSettingParameterCtrl::FillDuty(uint16_t divider, uint16_t numerator)
{
    m_duty->clear();
    for (const DutyEntry& e : DisplayChoices::DutyEntries(divider))
        m_duty->addItem(QString::fromStdWString(e.text), e.numerator);
    // A numerator that the divider does not offer falls back to the divider's default entry. A
    // default index outside the list is ignored, so the first entry stays selected.
    if (!SelectData(m_duty, numerator)) {
        const int index = DisplayChoices::DefaultDutyIndex(divider);
        if (index >= 0 && index < m_duty->count())
            m_duty->setCurrentIndex(index);
    }
}

// The item data is the index into m_candidates, so this must run again whenever the candidates are
// replaced. -1 marks the box's own efficiency, which has no candidate behind it.
void CBoxSettingParameterCtrl::FillEfficiency()
{
    m_efficiency->clear();
    if (m_candidates.empty()) {
        // Not scheduled in this session: the efficiency the box holds.
        m_efficiency->addItem(QString::asprintf("%.2f", static_cast<double>(m_settings.section.efficiency)), -1);
    } else {
        // OnOk reads the number back from this text, so the value taken over has two decimals: a
        // candidate of 0.876 is shown and stored as 0.88.
        for (size_t i = 0; i < m_candidates.size(); ++i)
            m_efficiency->addItem(QString::asprintf("%.2f", static_cast<double>(m_candidates[i].efficiency)),
                                  static_cast<int>(i));
    }
    m_efficiency->setCurrentIndex(0);
}

BoxDisplayValues CBoxSettingParameterCtrl::Chosen() const
{
    // Starts from the box record so that fields without a control on this page, such as rotated,
    // keep their values.
    BoxDisplayValues v = m_box;
    v.frameRate = static_cast<uint16_t>(std::max(DataOf(m_frame), 0));
    v.refreshFrequency = static_cast<uint16_t>(std::max(DataOf(m_refresh), 0));
    v.outputGrayLevel = static_cast<uint16_t>(std::max(DataOf(m_gray), 0));
    v.scanClockDivider = static_cast<uint16_t>(std::max(DataOf(m_clock), 0));
    return v;
}

// Called after the list already shows the new value, since Chosen reads the lists. A missing
// scheduler and an empty result are treated alike. The old selection is put back before the
// message appears, so the page behind it already shows valid values, and m_candidates and m_shown
// stay as they were.
bool CBoxSettingParameterCtrl::TakeChange(const std::function<void()>& restore)
{
    std::vector<ScheduleCandidate> found;
    if (m_services.reschedule)
        found = m_services.reschedule(Chosen());
    if (found.empty()) {
        restore();
        Message(LanguageText(L"IDS_BOX_PARAMETER_NOSCHEDULING", L"无效有效率"));
        return false;
    }
    m_candidates = std::move(found);
    FillEfficiency();
    m_shown = Chosen();
    return true;
}

void CBoxSettingParameterCtrl::OnFrameChanged()
{
    const BoxDisplayValues before = m_shown;
    if (DataOf(m_frame) == before.frameRate)
        return;
    // Must come before TakeChange, so that the scheduling is asked for with a refresh rate the new
    // frame rate offers. -1 matches no rate and so selects the first.
    FillRefresh(static_cast<uint16_t>(DataOf(m_frame)), -1);
    TakeChange([this, before] {
        SelectData(m_frame, before.frameRate);
        // The old frame rate's list has to be rebuilt before its refresh rate can be selected
        // again.
        FillRefresh(before.frameRate, before.refreshFrequency);
    });
}

void CBoxSettingParameterCtrl::OnRefreshChanged()
{
    const BoxDisplayValues before = m_shown;
    if (DataOf(m_refresh) == before.refreshFrequency)
        return;
    TakeChange([this, before] { SelectData(m_refresh, before.refreshFrequency); });
}

void CBoxSettingParameterCtrl::OnGrayLevelChanged()
{
    const BoxDisplayValues before = m_shown;
    if (DataOf(m_gray) == before.outputGrayLevel)
        return;
    TakeChange([this, before] { SelectData(m_gray, before.outputGrayLevel); });
}

void CBoxSettingParameterCtrl::OnScanClockChanged()
{
    const BoxDisplayValues before = m_shown;
    if (DataOf(m_clock) == before.scanClockDivider)
        return;
    // The duty entries depend on the divider, so they are rebuilt once the new clock is accepted;
    // a refused change keeps the user's duty. 0xFFFF is passed so that the default is selected, as
    // long as no entry has that numerator.
    if (TakeChange([this, before] { SelectData(m_clock, before.scanClockDivider); }))
        FillDuty(static_cast<uint16_t>(DataOf(m_clock)), 0xFFFF);
}

bool CBoxSettingParameterCtrl::OnOk()
{
    const QComboBox* lists[] = {m_frame, m_refresh, m_gray, m_clock, m_duty, m_efficiency};
    // An empty list has no selection and blocks OK; the dialog stays open after the message.
    for (const QComboBox* combo : lists)
        if (combo->currentIndex() < 0) {
            Message(kInvalid);
            return false;
        }
    bool number = false;
    const float efficiency = m_efficiency->currentText().toFloat(&number);
    if (number)
        m_settings.section.efficiency = efficiency;
    const int candidate = DataOf(m_efficiency);
    // A scheduled candidate must have at least as many units as the chain is long: with a chain of
    // 3, a unitCount of 2.5 is refused and 3.0 passes. The box's own efficiency has index -1 and
    // skips this test.
    const bool unitsShort = candidate >= 0 && static_cast<size_t>(candidate) < m_candidates.size() &&
                            m_candidates[static_cast<size_t>(candidate)].unitCount < static_cast<float>(m_settings.chainLength);
    if (!number || efficiency < 0.0f || efficiency > 1.0f || unitsShort) {
        Message(kInvalid);
        return false;
    }
    m_settings.SetPageChoices(static_cast<uint16_t>(m_delay->GetItemValue(m_delay->Selected())),
                              static_cast<uint16_t>(DataOf(m_duty)));
    // Kept in the settings so that the next page opened on them offers the same candidates.
    m_settings.candidates = m_candidates;
    const BoxDisplayValues chosen = Chosen();
    // The box record and the settings both hold these four values and are written together, so
    // that they agree.
    m_box = chosen;
    m_settings.frameRate = chosen.frameRate;
    m_settings.refreshFrequency = chosen.refreshFrequency;
    m_settings.outputGrayLevel = chosen.outputGrayLevel;
    m_settings.scanClockDivider = chosen.scanClockDivider;
    accept();
    return true;
}

}  // namespace caltrin
