// The panel's editor seam opens the real dialogs: each button row's dialog runs
// modally, and the answer tells the panel whether to show the rows again.
#include "PanelFixture.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Silvaro/PanelDialogs.h"
#include "common/editors/ClockDialogs.h"
#include "common/editors/InsertPlayerTimeDlg.h"
#include "common/editors/MusicListDlg.h"
#include "common/editors/TimingSettingDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <typeinfo>

namespace {

using silvaro::EditorKind;

// Once the modal dialog runs, records its type and presses its button `button`.
void PressInModalDialog(const char* button, std::string& seen)
{
    QTimer::singleShot(0, [button, &seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            seen = "none";
            return;
        }
        seen = typeid(*dialog).name();
        if (auto* pressed = dialog->findChild<QPushButton*>(QLatin1String(button)))
            pressed->click();
        else
            dialog->close();
    });
}

class PanelDialogsTest : public PanelFixture {
protected:
    silvaro::PanelDialogs dialogs{nullptr};
    std::string seen;
};

TEST_F(PanelDialogsTest, EachButtonRowOpensItsDialog)
{
    CProgramPropertyImpl program;
    PressInModalDialog("ok", seen);
    EXPECT_TRUE(dialogs.OpenEditor(EditorKind::TimingSchedule, &program));
    EXPECT_EQ(seen, typeid(editors::CTimingSetting).name());
    PressInModalDialog("cancel", seen);
    EXPECT_FALSE(dialogs.OpenEditor(EditorKind::BackgroundMusic, &program)) << "cancelled: nothing stored";
    EXPECT_EQ(seen, typeid(editors::CMusicListDlg).name());
    PressInModalDialog("ok", seen);
    EXPECT_TRUE(dialogs.OpenEditor(EditorKind::BackgroundMusic, &program));
    program.SetPlayMode(3);
    PressInModalDialog("cancel", seen);
    EXPECT_FALSE(dialogs.OpenEditor(EditorKind::InsertSchedule, &program));
    EXPECT_EQ(seen, typeid(editors::CInsertPlayerTimeDlg).name());

    // The clock's dialogs answer whether OK stored something: only then are the rows
    // shown again.
    CDateTimePropertyImpl clock;
    clock.SetTimeDifference(90061);
    PressInModalDialog("cancel", seen);
    EXPECT_FALSE(dialogs.OpenEditor(EditorKind::TimeDifference, &clock));
    EXPECT_EQ(seen, typeid(editors::CTimedifferentSetting).name());
    PressInModalDialog("ok", seen);
    EXPECT_TRUE(dialogs.OpenEditor(EditorKind::TimeDifference, &clock));
    EXPECT_EQ(clock.GetTimeDifference(), 90061);
    CCalTimePropertyImpl countdown;
    PressInModalDialog("ok", seen);
    EXPECT_TRUE(dialogs.OpenEditor(EditorKind::ArriveTime, &countdown));
    EXPECT_EQ(seen, typeid(editors::CSetArriveTimeDlg).name());

    // An object of another kind opens nothing.
    EXPECT_FALSE(dialogs.OpenEditor(EditorKind::ArriveTime, &clock));
    EXPECT_FALSE(dialogs.OpenEditor(EditorKind::TimingSchedule, &clock));
}

}  // namespace
