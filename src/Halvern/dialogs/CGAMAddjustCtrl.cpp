/*
 * Offers a gamma choice per colour, keeps green and blue in step with red while synchronised, and
 * sends the three choices to the receiving cards. ShowModal copies the type list into m_working,
 * Fill builds the boxes from it, and TypeChanged later refills a value box from the same copy.
 * Rows of the type boxes serve as type numbers, so the order of m_working matters. Apply snapshots
 * the boxes into m_last and passes them to ModifyGamma through the task; questions raised there
 * travel through Operator to the window's thread, and the answers travel back.
 */
#include "Halvern/dialogs/CGAMAddjustCtrl.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/models/IPictureQualityControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

using dialog_text::Text;

// The gamma check's questions and texts: the texts go to the progress prompt, the
// questions to the operator on the window's thread while the worker waits.
class CGAMAddjustCtrl::Operator final : public IOperatorPrompt {
public:
    Operator(CGAMAddjustCtrl& dialog, PromptedCardTask& task) : m_dialog(dialog), m_task(task) {}
    void ShowText(const std::wstring& text, uint32_t) override { m_task.Say(text); }
    void ShowMessage(const std::wstring& text, const std::wstring&) override { m_task.Say(text); }
    Answer Ask(const std::wstring& text, const std::wstring& title, Buttons buttons) override
    {
        // On the window's own thread a queued call could not run while that thread waits for it,
        // so the question is asked directly.
        if (QThread::currentThread() == m_dialog.thread())
            return AskHere(text, title, buttons);
        // The question goes to the window's thread; the worker waits for the answer.
        // Question and answer pass under a lock of their own, which also orders them
        // for the thread checker (the queue inside Qt is not seen by it).
        struct Exchange {
            std::mutex lock;
            std::condition_variable answered;
            std::wstring text, title;
            Buttons buttons = Buttons::YesNo;
            Answer answer = Answer::Cancel;
            bool done = false;
        };
        // Shared ownership keeps the exchange alive until both the queued call and the waiting
        // worker have let go of it, whichever ends last.
        auto exchange = std::make_shared<Exchange>();
        {
            std::lock_guard<std::mutex> hold(exchange->lock);
            exchange->text = text;
            exchange->title = title;
            exchange->buttons = buttons;
        }
        QMetaObject::invokeMethod(
            &m_dialog,
            [this, exchange] {
                std::wstring question, title;
                Buttons kind;
                {
                    std::lock_guard<std::mutex> hold(exchange->lock);
                    question = exchange->text;
                    title = exchange->title;
                    kind = exchange->buttons;
                }
                // The lock is free while the box is open and is taken again only to store the
                // answer.
                const Answer answer = AskHere(question, title, kind);
                std::lock_guard<std::mutex> hold(exchange->lock);
                exchange->answer = answer;
                exchange->done = true;
                exchange->answered.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> wait(exchange->lock);
        // The done flag covers an answer given before the wait begins, as well as wakeups without
        // one. The window's thread has to keep processing events, or this wait does not end.
        exchange->answered.wait(wait, [&] { return exchange->done; });
        return exchange->answer;
    }
    Answer AskHere(const std::wstring& text, const std::wstring& title, Buttons buttons)
    {
        // An asker that has been set answers in place of the message box.
        if (m_dialog.m_asker)
            return m_dialog.m_asker(text, buttons);
        const auto standard =
            buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Retry | QMessageBox::Cancel;
        // Over the progress prompt in front of the dialog (the dialog itself when the
        // prompt is not up), placed there before it shows rather than where the window
        // system puts a box of a frameless window.
        QWidget* over = m_dialog.m_task.Prompt().isVisible() ? static_cast<QWidget*>(&m_dialog.m_task.Prompt())
                                                             : static_cast<QWidget*>(&m_dialog);
        QMessageBox box(QMessageBox::Question, QString::fromStdWString(title), QString::fromStdWString(text), standard, over);
        box.adjustSize();
        QRect place(QPoint(), box.size());
        place.moveCenter(over->window()->frameGeometry().center());
        if (const QScreen* screen = over->screen()) {
            const QRect room = screen->availableGeometry();
            // Keeps the box on the screen: with room from 0 to 1919 and a box 400 wide, left is
            // held between 0 and 1520. The inner max matters for a box wider than the screen,
            // since clamp needs an upper bound no smaller than the lower one.
            place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() + 1 - place.width())));
            place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height())));
        }
        box.move(place.topLeft());
        const int button = box.exec();
        // A result other than Yes, Retry or No counts as Cancel.
        return button == QMessageBox::Yes     ? Answer::Yes
               : button == QMessageBox::Retry ? Answer::Retry
               : button == QMessageBox::No    ? Answer::No
                                              : Answer::Cancel;
    }
    // Nothing to do here: Apply gives the success and failure texts to the task's Run instead.
    void Finished(int) override {}

private:
    CGAMAddjustCtrl& m_dialog;
    PromptedCardTask& m_task;
};

CGAMAddjustCtrl::CGAMAddjustCtrl(QWidget* parent) : CaptionFrameDialog(ControlLook(), parent), m_task(this)
{
    SetCaptionTitle(Text(L"IDS_MCBMAN_GMA_TITLE"));
    setFixedSize(500, 130);
    const wchar_t* labels[3] = {L"IDS_MCBMAN_GMA_STAICRED", L"IDS_MCBMAN_GMA_STAICGREEN", L"IDS_MCBMAN_GMA_STAICBLUE"};
    for (int c = 0; c < 3; ++c) {
        const int y = 34 + c * 28;
        (new QLabel(Text(labels[c]), this))->setGeometry(10, y, 70, 22);
        auto* value = new QComboBox(this);
        value->setGeometry(80, y, 72, 22);
        (new QLabel(Text(L"IDS_MCBMAN_GMA_STAICTYPE"), this))->setGeometry(158, y, 36, 22);
        auto* type = new QComboBox(this);
        type->setGeometry(194, y, 72, 22);
        (new QLabel(Text(L"IDS_MCBMAN_GMA_STAICSLL"), this))->setGeometry(272, y, 66, 22);
        auto* gray = new QComboBox(this);
        gray->setGeometry(338, y, 44, 22);
        m_values[static_cast<size_t>(c)] = value;
        m_types[static_cast<size_t>(c)] = type;
        m_grays[static_cast<size_t>(c)] = gray;
        // The row reaches TypeChanged together with its colour, 0 red, 1 green, 2 blue.
        connect(type, &QComboBox::currentIndexChanged, this, [this, c](int row) { TypeChanged(c, row); });
    }
    // Only red's value and gray boxes are connected, so moving green or blue from the handlers
    // cannot start a loop.
    connect(m_values[0], &QComboBox::currentIndexChanged, this, &CGAMAddjustCtrl::RedValueChanged);
    connect(m_grays[0], &QComboBox::currentIndexChanged, this, &CGAMAddjustCtrl::RedGrayChanged);
    m_syncCheck = new QCheckBox(Text(L"IDS_MCBMAN_GMA_STAICSYN"), this);
    m_syncCheck->setGeometry(400, 34, 95, 22);
    // clicked, unlike toggled, is not emitted by setChecked; Fill therefore calls ApplyGMASync
    // itself after ticking the box.
    connect(m_syncCheck, &QCheckBox::clicked, this, [this] { ApplyGMASync(); });
    auto* apply = new QPushButton(Text(L"IDS_MCBMAN_GMA_IDOK"), this);
    apply->setGeometry(405, 62, 80, 24);
    apply->setDefault(true);
    connect(apply, &QPushButton::clicked, this, &CGAMAddjustCtrl::Apply);
    auto* cancel = new QPushButton(Text(L"IDS_MCBMAN_GMA_CANCEL"), this);
    cancel->setGeometry(405, 92, 80, 24);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FitColumnsToTheirTexts();
}

CGAMAddjustCtrl::~CGAMAddjustCtrl() = default;

int CGAMAddjustCtrl::ShowModal()
{
    // The copy stays in a member because TypeChanged reads it for as long as the dialog runs. It
    // must be in place before Fill.
    m_working = GammaTypeListCopy(1);
    if (!Fill())
        return QDialog::Rejected;
    return exec();
}

void CGAMAddjustCtrl::FillValues(QComboBox* box, const GammaTypeEntry& entry)
{
    // The value boxes list their rows sorted as text.
    std::vector<const GammaItem*> items;
    for (const GammaItem& item : entry.items)
        items.push_back(&item);
    // Compares characters, not numbers, so "10" would come before "2". Only the pointers are
    // sorted: m_working keeps its order, and a row here is not an index into entry.items. The
    // register code travels with its text as item data.
    std::stable_sort(items.begin(), items.end(), [](const GammaItem* a, const GammaItem* b) { return a->text < b->text; });
    for (const GammaItem* item : items)
        box->addItem(QString::fromStdWString(item->text), item->code);
}

// Rebuilds the boxes from scratch, so a second opening does not add its rows to those of the
// first. All three colours start on the first type and the first value, with synchronising on.
bool CGAMAddjustCtrl::Fill()
{
    // TypeChanged returns at once while this is set. The blockers are needed as well, because the
    // red value and gray handlers do not test the flag.
    m_filling = true;
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker blockType(m_types[static_cast<size_t>(c)]);
        const QSignalBlocker blockValue(m_values[static_cast<size_t>(c)]);
        const QSignalBlocker blockGray(m_grays[static_cast<size_t>(c)]);
        m_types[static_cast<size_t>(c)]->clear();
        m_values[static_cast<size_t>(c)]->clear();
        m_grays[static_cast<size_t>(c)]->clear();
        m_grays[static_cast<size_t>(c)]->addItem(QStringLiteral("1"), 1);
        m_grays[static_cast<size_t>(c)]->addItem(QStringLiteral("4"), 4);
        m_grays[static_cast<size_t>(c)]->setCurrentIndex(0);
        // The start gray point belongs to type row 1, and the boxes open on row 0.
        m_grays[static_cast<size_t>(c)]->setEnabled(false);
    }
    m_filling = false;
    if (m_working.empty()) {
        const QString text = Text(L"IDS_MCBMAN_GMA_PROMPT0");
        const QString caption = Text(L"IDS_MCBMAN_GMA_ERROR");
        if (m_warn)
            m_warn(this, text, caption);
        else
            QMessageBox::critical(this, caption, text);
        return false;
    }
    // Later entries named "B" get no row of their own. A list of A, B, B, Custom gives the rows A,
    // B, Custom, which keeps Custom on row 2, where TypeChanged looks for it.
    bool firstB = true;
    for (const GammaTypeEntry& entry : m_working) {
        if (entry.name == L"B") {
            if (!firstB)
                continue;
            firstB = false;
        }
        for (QComboBox* type : m_types) {
            const QSignalBlocker blocker(type);
            type->addItem(QString::fromStdWString(entry.name), entry.typeValue);
        }
    }
    for (int c = 0; c < 3; ++c) {
        QComboBox* value = m_values[static_cast<size_t>(c)];
        const QSignalBlocker blocker(value);
        // If the list does not start with "A", the value boxes stay empty and their current row is
        // -1.
        if (m_working.front().name == L"A")
            FillValues(value, m_working.front());
        value->setCurrentIndex(value->count() > 0 ? 0 : -1);
        value->setEnabled(true);
        const QSignalBlocker blockType(m_types[static_cast<size_t>(c)]);
        m_types[static_cast<size_t>(c)]->setCurrentIndex(0);
        m_types[static_cast<size_t>(c)]->setEnabled(true);
    }
    m_syncCheck->setChecked(true);
    ApplyGMASync();
    return true;
}

// Rebuilds one colour's value box for its new type: row 0 takes the first entry of m_working, row
// 1 the second, and row 2 has no values to choose from. When red changes under synchronising,
// green and blue are brought along afterwards.
void CGAMAddjustCtrl::TypeChanged(int colour, int row)
{
    if (m_filling)
        return;
    m_grays[static_cast<size_t>(colour)]->setEnabled(row == 1);
    QComboBox* value = m_values[static_cast<size_t>(colour)];
    {
        // Clearing and refilling red would otherwise send passing rows through RedValueChanged to
        // green and blue, whose boxes still hold the old type's values.
        const QSignalBlocker blocker(value);
        value->clear();
        if (row == 2) {
            value->setCurrentIndex(-1);
            value->setEnabled(false);
        } else {
            const size_t entry = row == 1 ? 1 : 0;
            // A list with a single entry has nothing for row 1; the box is then left empty.
            if (entry < m_working.size())
                FillValues(value, m_working[entry]);
            value->setCurrentIndex(value->count() > 0 ? 0 : -1);
            value->setEnabled(true);
        }
    }
    // Runs after the refill, since ApplyGMASync copies red's finished rows and current value.
    if (colour == 0 && m_sync)
        ApplyGMASync();
}

// Copying the row number is enough, because under synchronising the three value boxes hold the
// same rows in the same order.
void CGAMAddjustCtrl::RedValueChanged(int row)
{
    if (!m_sync)
        return;
    for (int c = 1; c < 3; ++c)
        m_values[static_cast<size_t>(c)]->setCurrentIndex(row);
}

void CGAMAddjustCtrl::RedGrayChanged(int row)
{
    if (!m_sync)
        return;
    for (int c = 1; c < 3; ++c)
        m_grays[static_cast<size_t>(c)]->setCurrentIndex(row);
}

// Takes the switch from the check box and makes the boxes match it. When on, green and blue copy
// red and are locked; when off, they keep what they show and are unlocked as far as their type
// allows.
void CGAMAddjustCtrl::ApplyGMASync()
{
    m_sync = m_syncCheck->isChecked();
    if (m_sync) {
        for (int c = 1; c < 3; ++c) {
            QComboBox* type = m_types[static_cast<size_t>(c)];
            QComboBox* value = m_values[static_cast<size_t>(c)];
            m_grays[static_cast<size_t>(c)]->setCurrentIndex(m_grays[0]->currentIndex());
            m_grays[static_cast<size_t>(c)]->setEnabled(false);
            // A differing type means differing value rows, so red's rows are copied with their
            // codes before any row is selected. With red on row 1 and green on row 0, green gets
            // red's list and then type row 1.
            if (type->currentIndex() != m_types[0]->currentIndex()) {
                const QSignalBlocker blockValue(value);
                // Without this blocker the type change below would run TypeChanged for this colour
                // and refill the box just copied.
                const QSignalBlocker blockType(type);
                value->clear();
                for (int i = 0; i < m_values[0]->count(); ++i)
                    value->addItem(m_values[0]->itemText(i), m_values[0]->itemData(i));
                type->setCurrentIndex(m_types[0]->currentIndex());
            }
            if (value->currentIndex() != m_values[0]->currentIndex()) {
                const QSignalBlocker blockValue(value);
                value->setCurrentIndex(m_values[0]->currentIndex());
            }
            type->setEnabled(false);
            value->setEnabled(false);
        }
    } else {
        for (int c = 1; c < 3; ++c) {
            m_types[static_cast<size_t>(c)]->setEnabled(true);
            // The same rules as in TypeChanged: no value box for row 2, and a gray box only for
            // row 1.
            m_values[static_cast<size_t>(c)]->setEnabled(m_types[static_cast<size_t>(c)]->currentIndex() != 2);
            m_grays[static_cast<size_t>(c)]->setEnabled(m_types[static_cast<size_t>(c)]->currentIndex() == 1);
        }
    }
}

void CGAMAddjustCtrl::Apply()
{
    // The result stays -1 through all the early returns below and turns 0 only after a successful
    // write.
    m_result = -1;
    for (int c = 0; c < 3; ++c) {
        gamma_types::ColourChoice& choice = m_last[c];
        const QComboBox* value = m_values[static_cast<size_t>(c)];
        // With no current row, as for type row 2, the text is empty. m_last is filled before the
        // controller is tested, so LastChoices also reports an apply that got no further.
        choice.text = value->currentIndex() >= 0 ? value->currentText().toStdWString() : std::wstring();
        choice.type = m_types[static_cast<size_t>(c)]->currentIndex();
        // The item data, 1 or 4, is taken rather than the row; the other types pass 0.
        choice.startGrayPoint = choice.type == gamma_types::kTypeB ? m_grays[static_cast<size_t>(c)]->currentData().toInt() : 0;
    }
    if (!m_control || !m_control->IsOpen())
        return;
    const ReceiverSelection targets = ApplyTargets(m_applyToAll, m_targets);
    // A selection that names no card fails at once, with no prompt.
    if (!targets.Any())
        return;
    IPictureQualityControl* control = m_control;
    // The task works on this copy, not on m_last, which another Apply would overwrite.
    const gamma_types::ColourChoice choices[3] = {m_last[0], m_last[1], m_last[2]};
    const bool written = m_task.Run(
        [this, control, &targets, &choices](PromptedCardTask& task) {
            Operator prompt(*this, task);
            return control->ModifyGamma(targets, choices, prompt);
        },
        {dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_DATA_START_SETTING"), dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_DATA_SUCCESS"),
         dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_DATA_FAIL")});
    if (written)
        m_result = 0;
}
