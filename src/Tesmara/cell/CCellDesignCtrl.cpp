#include "Tesmara/cell/CCellDesignCtrl.h"

#include "Tesmara/cell/CellCanvas.h"
#include "Tesmara/cell/CellTexts.h"
#include "common/widgets/UserPrompts.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tesmara {
namespace {

constexpr int kHotKeyCheckMs = 500;

}  // namespace

CCellDesignCtrl::CCellDesignCtrl(CellModel& model, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_model(model),
      m_prompts(prompts),
      m_size(new QLineEdit(this)),
      m_info(new QPushButton(CellDesignText(CellText::ShowInfo), this)),
      m_delete(new QPushButton(CellDesignText(CellText::Delete), this)),
      m_merge(new QPushButton(CellDesignText(CellText::Merge), this)),
      m_separate(new QPushButton(CellDesignText(CellText::Separate), this)),
      m_browse(new QPushButton(CellDesignText(CellText::Browse), this)),
      m_ok(new QPushButton(CellDesignText(CellText::Ok), this)),
      m_exit(new QPushButton(CellDesignText(CellText::Exit), this)),
      m_total(new QLabel(this)),
      m_ledSize(new QLabel(this)),
      m_ledPixels(new QLabel(this)),
      m_ledPlace(new QLabel(this)),
      m_timer(new QTimer(this)),
      m_hotKeys(this, [this](CellHotKeys::Action action) { OnHotKey(action); })
{
    setObjectName(QStringLiteral("CCellDesignCtrl"));
    setWindowTitle(CellDesignText(CellText::Title));
    m_model.Reset();
    m_model.LoadDefaultBackground();
    m_painter.SetSurround(palette().color(QPalette::Window));
    m_canvas = new CellCanvas(m_model, m_painter, this);

    // The lamps: a list, the chosen lamp's size and an add button per colour.
    auto* lamps = new QGridLayout;
    lamps->addWidget(new QLabel(CellDesignText(CellText::SizeLabel), this), 0, 0);
    m_size->setMaxLength(4);
    m_size->setText(QStringLiteral("10.0"));
    lamps->addWidget(m_size, 0, 1);
    const CellText addTexts[3] = {CellText::AddRed, CellText::AddGreen, CellText::AddBlue};
    for (int colour = 0; colour < 3; ++colour) {
        auto* list = new QComboBox(this);
        for (const std::wstring& name : m_model.LampNames(colour))
            list->addItem(QString::fromStdWString(name));
        list->setCurrentIndex(-1);
        m_lists[size_t(colour)] = list;
        m_lampSizes[size_t(colour)] = new QLabel(CellDesignText(CellText::LampSize), this);
        m_adds[size_t(colour)] = new QPushButton(CellDesignText(addTexts[colour]), this);
        lamps->addWidget(list, 1 + 2 * colour, 0);
        lamps->addWidget(m_adds[size_t(colour)], 1 + 2 * colour, 1);
        lamps->addWidget(m_lampSizes[size_t(colour)], 2 + 2 * colour, 0, 1, 2);
        connect(list, &QComboBox::currentIndexChanged, this, [this, colour] { ShowLampSize(colour); });
        connect(m_adds[size_t(colour)], &QPushButton::clicked, this, [this, colour] { AddLamp(colour); });
    }
    auto* edits = new QVBoxLayout;
    for (QPushButton* button : {m_info, m_delete, m_merge, m_separate, m_browse})
        edits->addWidget(button);
    edits->addStretch();
    lamps->addLayout(edits, 0, 2, 7, 1);

    auto* frame = new QGroupBox(CellDesignText(CellText::Frame), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_canvas);

    auto* information = new QFormLayout;
    information->addRow(CellDesignText(CellText::LedTotal), m_total);
    information->addRow(new QLabel(CellDesignText(CellText::LogicalCell), this));
    information->addRow(CellDesignText(CellText::LedSize), m_ledSize);
    information->addRow(CellDesignText(CellText::LedPixels), m_ledPixels);
    information->addRow(CellDesignText(CellText::LedPlace), m_ledPlace);

    auto* left = new QVBoxLayout;
    left->addLayout(lamps);
    left->addLayout(information);
    left->addStretch();
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(m_ok);
    closing->addWidget(m_exit);
    left->addLayout(closing);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(frame, 0, Qt::AlignTop);

    m_ok->setAutoDefault(false);
    m_exit->setAutoDefault(false);
    connect(m_size, &QLineEdit::textChanged, this, [this](const QString& text) {
        const uint16_t before = m_model.CellSize();
        const CellModel::Outcome outcome = m_model.SetCellSizeText(text.toStdWString());
        Tell(outcome);
        if (m_model.CellSize() != before)
            Redraw();
    });
    connect(m_info, &QPushButton::clicked, this, [this] { ToggleLabels(true); });
    connect(m_delete, &QPushButton::clicked, this, [this] { HandleKey(Qt::Key_Delete); });
    connect(m_merge, &QPushButton::clicked, this, [this] {
        const CellModel::Outcome outcome = m_model.MergeSelected();
        Tell(outcome);
        Redraw();
    });
    connect(m_separate, &QPushButton::clicked, this, [this] {
        const CellModel::Outcome outcome = m_model.SeparateSelected();
        Tell(outcome);
        Redraw();
    });
    connect(m_browse, &QPushButton::clicked, this, &CCellDesignCtrl::BrowseBackground);
    connect(m_ok, &QPushButton::clicked, this, &CCellDesignCtrl::accept);
    connect(m_exit, &QPushButton::clicked, this, &CCellDesignCtrl::reject);
    connect(m_canvas, &CellCanvas::Changed, this, &CCellDesignCtrl::UpdateInfo);
    connect(m_timer, &QTimer::timeout, this, &CCellDesignCtrl::CheckHotKeys);
    m_timer->start(kHotKeyCheckMs);

    // The arrow keys and Delete reach the cell from every control that does not
    // edit text or choose from a list.
    for (QWidget* child : findChildren<QWidget*>())
        if (!qobject_cast<QLineEdit*>(child) && !qobject_cast<QComboBox*>(child))
            child->installEventFilter(this);
    Redraw();
}

CCellDesignCtrl::~CCellDesignCtrl() = default;

void CCellDesignCtrl::Tell(const CellModel::Outcome& outcome)
{
    const QString text = CellMessageText(outcome);
    if (!text.isEmpty())
        m_prompts.Tell(this, text);
}

void CCellDesignCtrl::Redraw(bool plain) { m_canvas->Redraw(plain); }

void CCellDesignCtrl::UpdateInfo()
{
    m_total->setText(QString::number(m_model.Leds().size()));
    if (const CellLedRecord* led = m_model.InfoLed()) {
        m_ledSize->setText(QString::asprintf("%.1f * %.1f (mm)", led->width / 10.0, led->height / 10.0));
        m_ledPixels->setText(QString::asprintf("%d * %d (pix)", int(led->pixelWidth), int(led->pixelHeight)));
        m_ledPlace->setText(QString::asprintf("(%d , %d)", int(led->x), int(led->y)));
    } else {
        m_ledSize->clear();
        m_ledPixels->clear();
        m_ledPlace->clear();
    }
}

void CCellDesignCtrl::ShowLampSize(int colour)
{
    const QString chosen = m_lists[size_t(colour)]->currentText();
    const std::optional<CellLamp> lamp = m_model.FindLamp(colour, chosen.toStdWString());
    if (!lamp)
        return;
    m_lampSizes[size_t(colour)]->setText(QString::asprintf(CellDesignText(CellText::LampSizeFormat).toUtf8().constData(),
                                                           lamp->xLen / 10.0, lamp->yLen / 10.0));
}

void CCellDesignCtrl::AddLamp(int colour)
{
    const CellModel::Outcome outcome = m_model.AddLamp(colour, m_lists[size_t(colour)]->currentText().toStdWString());
    Tell(outcome);
    Redraw();
}

void CCellDesignCtrl::ToggleLabels(bool renameButton)
{
    m_model.ToggleLabels();
    if (renameButton)
        m_info->setText(CellDesignText(m_model.LabelsShown() ? CellText::HideInfo : CellText::ShowInfo));
    Redraw();
}

void CCellDesignCtrl::BrowseBackground()
{
    const QString path = m_prompts.ChoosePath(this, CellDesignText(CellText::Browse),
                                              QStringLiteral("Image Files (*.bmp)"), QStringLiteral("*.bmp"), false);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell({CellModel::Message::OpenFailed, {}});
        return;
    }
    const QByteArray bytes = file.readAll();
    if (QImage::fromData(bytes).isNull()) {
        Tell({CellModel::Message::OpenFailed, {}});
        return;
    }
    m_model.SetBackground(bytes.toStdString(), QFileInfo(path).fileName().toStdWString());
    m_painter.SetWideFrame(true);
    m_model.ClearSelection();
    Redraw(true);
}

bool CCellDesignCtrl::HandleKey(int key)
{
    using Direction = CellModel::Direction;
    switch (key) {
    case Qt::Key_Up: m_model.Nudge(Direction::Up); break;
    case Qt::Key_Down: m_model.Nudge(Direction::Down); break;
    case Qt::Key_Left: m_model.Nudge(Direction::Left); break;
    case Qt::Key_Right: m_model.Nudge(Direction::Right); break;
    case Qt::Key_Delete: Tell(m_model.DeleteSelected()); break;
    default: return false;
    }
    Redraw();
    return true;
}

bool CCellDesignCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            if (HandleKey(key->key()))
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CCellDesignCtrl::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) && HandleKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

void CCellDesignCtrl::CheckHotKeys() { m_hotKeys.Update(isActiveWindow(), m_model.CurrentCell() != 0); }

void CCellDesignCtrl::OnHotKey(CellHotKeys::Action action)
{
    switch (action) {
    case CellHotKeys::Action::CopyCell: m_model.CopyCell(); return;
    case CellHotKeys::Action::PasteCell:
        if (m_model.PasteCell())
            Redraw();
        return;
    case CellHotKeys::Action::ToggleLabels: ToggleLabels(false); return;
    }
}

void CCellDesignCtrl::accept()
{
    const CellModel::Outcome outcome = m_model.Commit();
    if (outcome.message != CellModel::Message::None) {
        Tell(outcome);
        return;
    }
    m_hotKeys.Unregister();
    QDialog::accept();
}

void CCellDesignCtrl::reject()
{
    m_model.Reset();
    m_hotKeys.Unregister();
    QDialog::reject();
}

}  // namespace tesmara
