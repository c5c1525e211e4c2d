// The environment view of the staged controller manager on the simulated card a user
// gets, with its power card and monitoring card behind port 0, reached as an operator reaches it
// (a double click on the card's tab): it shows the monitoring card's readings and
// the power card's outputs as the detection cycle reads them, its power buttons
// switch the selected outputs of the card, and the automatic brightness, with its
// rows typed into its editor, sets every receiving card's brightness from the
// ambient light.

#include "ControllerHarness.h"

#include "Halvern/detect/SpecialCards.h"
#include "Halvern/dialogs/CAutoLUMConfigDlg.h"
#include "Halvern/dialogs/CAutoLUMMan.h"
#include "Halvern/dialogs/CEnvironmentManDlg.h"
#include "Halvern/dialogs/CPowerCardManDlg.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "common/usb/sim/SimulatedSendingCard.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LedCardFirmware.h"
#include "support/Eventually.h"
#include "support/UiRobot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using stagedtest::ButtonOf;
using stagedtest::ControllerHarness;
using stagedtest::UiRobot;

namespace {

using namespace special_cards;

constexpr uint32_t kPowerSwitchRecord = 0x80000000u;  // 0x80, switch value, 0xFF, 0xFF

// The monitoring card's reading: the status with a valid reading, then the values.
struct Reading {
    uint8_t temperature1, temperature2, humidity, light;
};

// The weather held still at `reading` (the card's own readings stop changing).
void SetReading(sim::SimulatedSendingCard& card, const Reading& reading)
{
    card.Locked([&](sim::SimulatedSendingCard& locked) {
        sim::SimulatedReceiverCard* sensors = locked.Port(0).Card(kEnvironmentCardIndex);
        sensors->SetInfoReadHook(nullptr);
        sensors->SetInfoByte(kSensorStatusByte, kSensorReadingMask);
        sensors->SetInfoByte(kTemperature1Byte, reading.temperature1);
        sensors->SetInfoByte(kTemperature2Byte, reading.temperature2);
        sensors->SetInfoByte(kHumidityByte, reading.humidity);
        sensors->SetInfoByte(kAmbientLightByte, reading.light);
    });
}

uint32_t PowerRegister(sim::SimulatedSendingCard& card)
{
    uint32_t value = 0;
    card.Locked([&](sim::SimulatedSendingCard& locked) {
        value = locked.Port(0).Card(kPowerCardIndex)->Register32(kPowerSwitchRegister);
    });
    return value;
}

uint32_t PowerRecord(uint8_t outputs) { return kPowerSwitchRecord | (uint32_t{outputs} << 16) | 0xFFFFu; }

// The brightness register of every box's receiving card, "port.index" first.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Brightnesses(sim::SimulatedSendingCard& card)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> all;
    card.Locked([&](sim::SimulatedSendingCard& locked) {
        for (int port = 0; port < 2; ++port) {
            const int cards = port == 0 ? sim::kStandInCardsPort0 : sim::kStandInCardsPort1;
            for (int index = 0; index < cards; ++index)
                all.emplace_back(std::to_string(port) + "." + std::to_string(index),
                                 locked.Port(port).Card(index)->Registers(ledcard::kRegisterBrightness, 4));
        }
    });
    return all;
}

bool EveryCardHolds(sim::SimulatedSendingCard& card, const std::vector<uint8_t>& brightness)
{
    for (const auto& [name, held] : Brightnesses(card))
        if (held != brightness)
            return false;
    return true;
}

// The program on the type-1 card as --simulated-card brings it, its tab switched to
// the environment view by a double click, as an operator does.
class EnvironmentRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ControllerHarness>("_en-us", 1);
        ASSERT_EQ(program->Problem(), "");
        if (HoldsWeatherStill())
            SetReading(*program->Card(), {31, 42, 55, 120});
        ASSERT_NE(program->WaitForScreen(), nullptr);
        ASSERT_EQ(program->Panel().Tabs().TabStrip()->count(), 1);
        view = program->OpenEnvironmentView();
        ASSERT_NE(view, nullptr) << "the environment view shown by the double click";
    }

    QString Box(CAutoLUMMan::Status status) const { return view->AutoBrightnessPanel()->StatusBox(status)->text(); }
    virtual bool HoldsWeatherStill() const { return true; }

    std::unique_ptr<ControllerHarness> program;
    CEnvironmentManDlg* view = nullptr;
};

}  // namespace

TEST_F(EnvironmentRoad, TheViewShowsTheMonitoringCardsReadingsAndThePowerCardsOutputs)
{
    struct Shown {
        CAutoLUMMan::Status status;
        QString text;
    };
    // The boxes' cards run at the main panel's full brightness: 128 of 128 each.
    const Shown expected[] = {{CAutoLUMMan::kTemperature1, QStringLiteral("31")},
                              {CAutoLUMMan::kTemperature2, QStringLiteral("42")},
                              {CAutoLUMMan::kHumidity, QStringLiteral("55")},
                              {CAutoLUMMan::kAmbientLight, QStringLiteral("120")},
                              {CAutoLUMMan::kDisplayBrightness, QStringLiteral("100%,100%,100%")}};
    for (const Shown& shown : expected) {
        EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return Box(shown.status) == shown.text; },
                                                      std::chrono::seconds(10)))
            << "status " << shown.status << " reads \"" << Box(shown.status).toStdString() << "\"";
    }
    // A new reading reaches the view on the following cycles.
    SetReading(*program->Card(), {18, 19, 70, 5});
    EXPECT_TRUE(testsupport::EventuallyWithEvents(
        [&] { return Box(CAutoLUMMan::kTemperature1) == "18" && Box(CAutoLUMMan::kAmbientLight) == "5"; },
        std::chrono::seconds(10)))
        << Box(CAutoLUMMan::kTemperature1).toStdString() << " / " << Box(CAutoLUMMan::kAmbientLight).toStdString();

    // The power card answers with every output off: the buttons work, no output is unknown.
    CPowerCardManDlg* power = view->PowerPanel();
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return power->OnButton()->isEnabled(); },
                                                  std::chrono::seconds(10)))
        << "the power buttons stay disabled";
    EXPECT_TRUE(power->OffButton()->isEnabled());
    for (int output = 1; output <= 8; ++output)
        EXPECT_EQ(power->OutputState(output)->text(), program->Text(L"IDS_MCBMAN_POWER_CONFIG_STATUS_OFF"))
            << "output " << output;
}

TEST_F(EnvironmentRoad, PowerSwitchedByHandReachesThePowerCardAndAnEmptyChoiceSwitchesNothing)
{
    CPowerCardManDlg* power = view->PowerPanel();
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return power->OnButton()->isEnabled(); },
                                                  std::chrono::seconds(10)));
    const uint32_t before = PowerRegister(*program->Card());

    // On with no output ticked: the prompt, closed with its OK, and the card untouched.
    UiRobot robot(std::chrono::seconds(30));
    QString prompt;
    robot.Then("On with nothing ticked", [] { return true; }, [power] { UiRobot::Click(power->OnButton()); });
    robot.OnModal<QMessageBox>("the prompt", [&prompt](QMessageBox& box) {
        prompt = box.text();
        UiRobot::Later([&box] { box.accept(); });
    });
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
    EXPECT_EQ(prompt, program->Text(L"IDS_MCBMAN_POWER_CONFIG_PROMPT_1"));
    EXPECT_EQ(PowerRegister(*program->Card()), before) << "nothing was switched";

    // Outputs 1 and 3 on, then output 1 off again: the card's switch record follows,
    // and the outputs not ticked keep their state.
    struct Step {
        std::vector<int> ticked;
        bool on;
        uint8_t outputs;
    };
    for (const Step& step : {Step{{1, 3}, true, 0x05}, Step{{1}, false, 0x04}}) {
        SCOPED_TRACE("outputs " + std::to_string(step.outputs));
        for (int output = 1; output <= 8; ++output)
            power->OutputCheck(output)->setChecked(std::find(step.ticked.begin(), step.ticked.end(), output) !=
                                                   step.ticked.end());
        (step.on ? power->OnButton() : power->OffButton())->click();
        EXPECT_EQ(PowerRegister(*program->Card()), PowerRecord(step.outputs));
        EXPECT_TRUE(testsupport::EventuallyWithEvents(
            [&] {
                for (int output = 1; output <= 8; ++output) {
                    const bool on = (step.outputs >> (output - 1)) & 1;
                    if (power->OutputState(output)->text() !=
                        program->Text(on ? L"IDS_MCBMAN_POWER_CONFIG_STATUS_ON" : L"IDS_MCBMAN_POWER_CONFIG_STATUS_OFF"))
                        return false;
                }
                return true;
            },
            std::chrono::seconds(10)))
            << "the outputs shown; output 1 reads " << power->OutputState(1)->text().toStdString();
    }
    // The patrol, with no automatic power command yet, leaves the switch by hand alone.
    const int passes = view->Passes();
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return view->Passes() >= passes + 2; },
                                                  std::chrono::seconds(10)));
    EXPECT_EQ(PowerRegister(*program->Card()), PowerRecord(0x04));
}

TEST_F(EnvironmentRoad, AutomaticBrightnessSetsTheReceivingCardsAsItsRowsSay)
{
    CAutoLUMMan* panel = view->AutoBrightnessPanel();
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return Box(CAutoLUMMan::kAmbientLight) == "120"; },
                                                  std::chrono::seconds(10)));
    const auto before = Brightnesses(*program->Card());

    // A row typed into the editor: light from `minimum` to `maximum` gives `percent`.
    struct Row {
        int minimum, maximum, percent;
    };
    auto add = [this](CAutoLUMConfigDlg& editor, const Row& row) {
        const QList<QSlider*> sliders = editor.findChildren<QSlider*>();  // minimum, maximum, brightness
        sliders[1]->setValue(row.maximum);
        sliders[0]->setValue(row.minimum);
        sliders[2]->setValue(row.percent);
        QPushButton* addButton = ButtonOf(editor, program->Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_ADD"));
        ASSERT_NE(addButton, nullptr);
        addButton->click();
    };

    // Cancel keeps nothing of what was typed.
    {
        UiRobot robot(std::chrono::seconds(30));
        robot.Then("Configure", [] { return true; }, [panel] { UiRobot::Click(panel->ConfigureButton()); });
        robot.OnModal<CAutoLUMConfigDlg>("the editor, cancelled", [&](CAutoLUMConfigDlg& editor) {
            add(editor, {100, 199, 50});
            EXPECT_EQ(editor.List()->topLevelItemCount(), 1) << "the row typed";
            QPushButton* cancel = ButtonOf(editor, program->Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_CANCEL"));
            UiRobot::Later([cancel] { UiRobot::Click(cancel); });
        });
        ASSERT_TRUE(robot.Play()) << robot.FailureText();
    }
    panel->EnableCheck()->click();
    ASSERT_TRUE(panel->EnableCheck()->isChecked());
    const int passes = view->Passes();
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return view->Passes() >= passes + 2; },
                                                  std::chrono::seconds(10)));
    EXPECT_EQ(Brightnesses(*program->Card()), before) << "no row: the cancelled row set nothing";

    // Two rows kept with OK: 120 lux lies in the second, 50% gives code 64 on every card.
    {
        UiRobot robot(std::chrono::seconds(30));
        robot.Then("Configure", [] { return true; }, [panel] { UiRobot::Click(panel->ConfigureButton()); });
        robot.OnModal<CAutoLUMConfigDlg>("the editor, kept", [&](CAutoLUMConfigDlg& editor) {
            EXPECT_EQ(editor.List()->topLevelItemCount(), 0) << "the cancelled row is gone";
            add(editor, {0, 99, 20});
            add(editor, {100, 199, 50});
            QPushButton* ok = ButtonOf(editor, program->Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_OK"));
            UiRobot::Later([ok] { UiRobot::Click(ok); });
        });
        ASSERT_TRUE(robot.Play()) << robot.FailureText();
    }
    const std::vector<uint8_t> half{0xFF, 64, 64, 64};
    EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return EveryCardHolds(*program->Card(), half); },
                                                  std::chrono::seconds(10)))
        << "card 0.0 holds " << testing::PrintToString(Brightnesses(*program->Card()).front().second);
    EXPECT_TRUE(testsupport::EventuallyWithEvents(
        [&] { return Box(CAutoLUMMan::kDisplayBrightness) == QStringLiteral("50%,50%,50%"); },
        std::chrono::seconds(10)))
        << Box(CAutoLUMMan::kDisplayBrightness).toStdString();

    // Darker: the first row's 20% (code 25) follows the light.
    SetReading(*program->Card(), {31, 42, 55, 40});
    const std::vector<uint8_t> fifth{0xFF, 25, 25, 25};
    EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return EveryCardHolds(*program->Card(), fifth); },
                                                  std::chrono::seconds(10)))
        << "card 0.0 holds " << testing::PrintToString(Brightnesses(*program->Card()).front().second);
}

namespace {

// The card as a user gets it, its weather left to change.
class ChangingWeather : public EnvironmentRoad {
protected:
    bool HoldsWeatherStill() const override { return false; }
};

}  // namespace

TEST_F(ChangingWeather, TheViewFollowsTheMonitoringCardsChangingReadings)
{
    // The readings the stand-in's monitoring card can give, and those the view shows.
    std::set<QString> possible;
    for (int reading = 1; reading <= 104; ++reading)
        possible.insert(QString::number(sim::StandInWeatherAt(reading).light));
    std::set<QString> shown;
    EXPECT_TRUE(testsupport::EventuallyWithEvents(
        [&] {
            const QString light = Box(CAutoLUMMan::kAmbientLight);
            if (possible.count(light))
                shown.insert(light);
            return shown.size() >= 3;
        },
        std::chrono::seconds(20)))
        << "ambient light readings shown: " << shown.size() << ", now \"" << Box(CAutoLUMMan::kAmbientLight).toStdString()
        << "\"";
    const QString temperature = Box(CAutoLUMMan::kTemperature1);
    bool known = false;
    for (int reading = 1; reading <= 104 && !known; ++reading)
        known = temperature == QString::number(sim::StandInWeatherAt(reading).temperature1);
    EXPECT_TRUE(known) << "temperature 1 reads \"" << temperature.toStdString() << "\"";
    // The power card is there: its outputs read off, not unknown.
    CPowerCardManDlg* power = view->PowerPanel();
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return power->OnButton()->isEnabled(); },
                                                  std::chrono::seconds(10)));
    EXPECT_EQ(power->OutputState(1)->text(), program->Text(L"IDS_MCBMAN_POWER_CONFIG_STATUS_OFF"));
}
