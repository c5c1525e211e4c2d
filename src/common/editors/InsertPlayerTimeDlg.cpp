/*
 * Shows a form filled from a programme's insert setting and writes it back when the user confirms.
 * The constructor reads the setting once; from then on the widgets alone hold what is being
 * edited, so cancelling has nothing to undo. accept() parses the two number boxes, has
 * IsValidInsertInterval judge them together with the combo index, and then fills in the
 * programme's setting, creating one first if there is none.
 */
#include "common/editors/InsertPlayerTimeDlg.h"

#include "common/editors/ScheduleRules.h"
#include "common/property/IProgramProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>

namespace editors {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

CInsertPlayerTimeDlg::CInsertPlayerTimeDlg(IProgramProperty& program, TextLookup texts, QWidget* parent)
    : QDialog(parent), m_program(program), m_texts(std::move(texts)), m_message(MessageBoxSink(this))
{
    setWindowTitle(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_TITLE")));
    auto* grid = new QGridLayout(this);
    // Up to nine digits and no sign, so the numbers parsed in accept() are not negative and cannot
    // overflow. Empty text passes this pattern too; it is the failed conversion in accept() that
    // refuses it.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this);
    m_minutes = new QLineEdit(this);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_minutes->setValidator(digits);
    m_seconds = new QLineEdit(this);
    m_seconds->setObjectName(QStringLiteral("seconds"));
    m_seconds->setValidator(digits);
    m_windowMode = new QComboBox(this);
    m_windowMode->setObjectName(QStringLiteral("windowMode"));
    m_windowMode->addItem(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_EVERYWND")));
    m_windowMode->addItem(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_ONEWND")));
    m_pause = new QCheckBox(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_PAUSECURRENTPLAY")), this);
    m_pause->setObjectName(QStringLiteral("pause"));
    grid->addWidget(new QLabel(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_EVERY")), this), 0, 0);
    grid->addWidget(m_minutes, 0, 1);
    grid->addWidget(new QLabel(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_MINUTE")), this), 0, 2);
    grid->addWidget(m_seconds, 0, 3);
    grid->addWidget(new QLabel(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_SECOND")), this), 0, 4);
    grid->addWidget(new QLabel(Q(m_texts(L"IDS_DLG_INSERTPROGRAM_PLAYCHOOSE")), this), 1, 0);
    grid->addWidget(m_windowMode, 1, 1, 1, 2);
    grid->addWidget(m_pause, 1, 3, 1, 2);
    auto* ok = new QPushButton(Q(m_texts(L"IDS_DLG_OK")), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Q(m_texts(L"IDS_DLG_CANCEL")), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    grid->setRowMinimumHeight(2, 20);
    grid->addWidget(ok, 3, 3);
    grid->addWidget(cancel, 3, 4);
    // accept() is virtual, so this connection runs the override below with its checks.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Shown for a programme without a setting: 5 minutes 0 seconds, pause ticked, and no window
    // mode, which the user has to pick before OK succeeds.
    int minutes = 5;
    int seconds = 0;
    bool pause = true;
    int mode = -1;
    if (const ProgramInsertSetting* setting = m_program.GetInsertSetting()) {
        minutes = setting->minutes;
        seconds = setting->seconds;
        pause = setting->pause == 1;
        // The combo index is the stored target, so the order of the two addItem calls matters. A
        // stored 2, for example, becomes -1 and leaves the combo empty.
        mode = setting->target == 0 || setting->target == 1 ? setting->target : -1;
    }
    m_minutes->setText(QString::number(minutes));
    m_seconds->setText(QString::number(seconds));
    m_pause->setChecked(pause);
    m_windowMode->setCurrentIndex(mode);
}

void CInsertPlayerTimeDlg::accept()
{
    bool minutesRead = false;
    bool secondsRead = false;
    const long long minutes = m_minutes->text().toLongLong(&minutesRead);
    const long long seconds = m_seconds->text().toLongLong(&secondsRead);
    const int mode = m_windowMode->currentIndex();
    if (!minutesRead || !secondsRead || !IsValidInsertInterval(minutes, seconds, mode)) {
        if (m_message)
            m_message(m_texts(L"IDS_DLG_INSERTPROGRAM_TITLE"), m_texts(L"IDS_DLG_INSERTPROGRAM_ERRORINFO"));
        return;
    }
    ProgramInsertSetting* setting = m_program.GetInsertSetting();
    if (!setting) {
        // release() gives up ownership with the call. The pointer is then fetched again, so that
        // the values go into the record the programme itself reports.
        m_program.SetInsertSetting(std::make_unique<ProgramInsertSetting>().release());
        setting = m_program.GetInsertSetting();
        if (!setting)
            return;
    }
    // Narrowing to 16 bits comes after the range check; before it, 70000 would wrap to 4464.
    setting->minutes = static_cast<int16_t>(minutes);
    setting->seconds = static_cast<int16_t>(seconds);
    setting->pause = m_pause->isChecked() ? 1 : 0;
    setting->target = static_cast<int16_t>(mode);
    QDialog::accept();
}

void CInsertPlayerTimeDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect area = rect();
    painter.setPen(QColor(172, 171, 153));
    // QRect::bottom() is one less than the height, hence the + 1: in a dialog 300 high this line
    // is at y = 260 and the white one just above it at 259.
    painter.drawLine(15, area.bottom() + 1 - 40, area.right() + 1 - 15, area.bottom() + 1 - 40);
    painter.setPen(Qt::white);
    painter.drawLine(15, area.bottom() + 1 - 41, area.right() + 1 - 15, area.bottom() + 1 - 41);
}

}  // namespace editors
