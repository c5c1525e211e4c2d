/*
 * Offers a box's display parameters as combo boxes whose entries carry the real number as item
 * data, so choices are set and read by data and not by text. Two lists depend on others: a change
 * of frame rate or double rate rebuilds the refresh frequencies, and a change of scan clock
 * rebuilds the duty ratios. A rebuild discards the dependent choice, so Take sets the governing
 * boxes first. CopyTo writes the choices back into a record.
 */
#include "Caltrin/pages/BoxDisplayFields.h"

#include "Caltrin/model/DisplayChoices.h"

#include <QComboBox>

namespace caltrin {
namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

// Selects by data, so 75 among 50, 60, 70, 75, 85 gives index 3. A value missing from the list
// gives -1, which leaves the combo with nothing chosen.
void Fill(QComboBox* combo, std::initializer_list<int> values, int selected)
{
    for (int v : values)
        combo->addItem(QString::number(v), v);
    combo->setCurrentIndex(combo->findData(selected));
}

}  // namespace

BoxDisplayFields::BoxDisplayFields(QWidget* parent)
    : m_frameRate(new QComboBox(parent)),
      m_videoRate(new QComboBox(parent)),
      m_outputGray(new QComboBox(parent)),
      m_inputGray(new QComboBox(parent)),
      m_scanClock(new QComboBox(parent)),
      m_doubleRate(new QComboBox(parent)),
      m_refresh(new QComboBox(parent)),
      m_duty(new QComboBox(parent))
{
    Fill(m_frameRate, {50, 60, 70, 75, 85}, 75);
    Fill(m_videoRate, {50, 60, 70, 75, 85}, 60);
    Fill(m_outputGray, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 14);
    Fill(m_inputGray, {8, 10}, 8);
    // Each label is 125 divided by its divider, rounded: 125 / 6 is shown as 20.83. Only the
    // divider is stored as data.
    const std::pair<const char*, int> clocks[] = {{"25.00", 5}, {"20.83", 6}, {"17.86", 7}, {"15.63", 8}, {"12.50", 10},
                                                  {"10.42", 12}, {"8.93", 14}, {"7.81", 16}, {"6.25", 20},  {"5.21", 24},
                                                  {"3.47", 36},  {"2.5", 50},  {"1.25", 100}};
    for (const auto& [label, divider] : clocks)
        m_scanClock->addItem(QString::fromLatin1(label), divider);
    m_scanClock->setCurrentIndex(m_scanClock->findData(10));
    Fill(m_doubleRate, {2, 4, 8, 16}, 2);
    // Both dependent lists are built by hand here because the signals are connected only
    // afterwards. The lambdas hold this object's address, so it must stay in place for as long as
    // the combos can signal.
    RebuildRefreshList();
    RebuildDutyList();
    QObject::connect(m_frameRate, &QComboBox::currentIndexChanged, m_frameRate, [this] { RebuildRefreshList(); });
    QObject::connect(m_doubleRate, &QComboBox::currentIndexChanged, m_doubleRate, [this] { RebuildRefreshList(); });
    QObject::connect(m_scanClock, &QComboBox::currentIndexChanged, m_scanClock, [this] { RebuildDutyList(); });
}

void BoxDisplayFields::RebuildRefreshList()
{
    m_refresh->clear();
    const auto frame = static_cast<uint16_t>(m_frameRate->currentData().toInt());
    const auto multiple = static_cast<uint16_t>(m_doubleRate->currentData().toInt());
    for (uint16_t v : DisplayChoices::RefreshFrequencies(frame, multiple))
        m_refresh->addItem(QString::number(v), v);
    // An empty list stays at -1, which AllChosen reports as not chosen.
    m_refresh->setCurrentIndex(m_refresh->count() > 0 ? 0 : -1);
}

void BoxDisplayFields::RebuildDutyList()
{
    m_duty->clear();
    const auto divider = static_cast<uint16_t>(m_scanClock->currentData().toInt());
    for (const DutyEntry& e : DisplayChoices::DutyEntries(divider))
        m_duty->addItem(Q(e.text), e.numerator);
    m_duty->setCurrentIndex(DisplayChoices::DefaultDutyIndex(divider));
}

uint16_t BoxDisplayFields::VideoFrameRate() const
{
    return static_cast<uint16_t>(m_videoRate->currentData().toInt());
}

// With the frame rates, 72 is not found and index 0, the value 50, is selected. An empty list
// stays at -1.
void BoxDisplayFields::Select(QComboBox* combo, int value)
{
    const int at = combo->findData(value);
    combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
}

bool BoxDisplayFields::AllChosen() const
{
    for (QComboBox* combo : {m_frameRate, m_outputGray, m_refresh, m_scanClock, m_duty, m_inputGray, m_doubleRate})
        if (combo->currentIndex() < 0)
            return false;
    return true;
}

void BoxDisplayFields::Take(const BoxSettingsRecord& record)
{
    // Codes 0 to 3 stand for 2, 4, 8 and 16 (2 << 3 is 16); a larger code falls back to 2. This
    // box and the frame rate come before the refresh frequency, since a change of either resets
    // that list to its first entry.
    Select(m_doubleRate, record.refreshMultipleCode < 4 ? 2 << record.refreshMultipleCode : 2);
    Select(m_frameRate, record.frameRate);
    Select(m_videoRate, record.videoFrameRate);
    Select(m_refresh, record.refreshFrequency);  // the list follows frame rate and double rate
    Select(m_outputGray, record.outputGrayLevel);
    Select(m_inputGray, record.inputGrayLevel);
    Select(m_scanClock, record.scanClockDivider);  // the duty list follows the scan clock
    // Select is not used here, because it would replace a missing ratio by the first entry instead
    // of keeping the present one.
    const int duty = m_duty->findData(record.dutyNumerator);
    if (duty >= 0)
        m_duty->setCurrentIndex(duty);
}

// A box with nothing chosen yields 0, so AllChosen should be asked first.
void BoxDisplayFields::CopyTo(BoxSettingsRecord& r) const
{
    r.frameRate = static_cast<uint16_t>(m_frameRate->currentData().toInt());
    r.videoFrameRate = VideoFrameRate();
    r.outputGrayLevel = static_cast<uint16_t>(m_outputGray->currentData().toInt());
    r.refreshFrequency = static_cast<uint16_t>(m_refresh->currentData().toInt());
    r.scanClockDivider = static_cast<uint16_t>(m_scanClock->currentData().toInt());
    r.dutyNumerator = static_cast<uint16_t>(m_duty->currentData().toInt());
    r.refreshMultiple = static_cast<uint16_t>(m_doubleRate->currentData().toInt());
    // Finds the code belonging to the multiple: 8 equals 2 << 2, so the code is 2. Without a match
    // the record keeps the code it had.
    for (uint16_t code = 0; code < 4; ++code)
        if ((2u << code) == r.refreshMultiple)
            r.refreshMultipleCode = code;
    r.inputGrayLevel = static_cast<uint16_t>(m_inputGray->currentData().toInt());
}

}  // namespace caltrin
