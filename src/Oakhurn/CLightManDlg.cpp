/*
 * Shows the lamp library as a list with a picture preview and fields for a new lamp. The library
 * object does the reading, adding and deleting, and the list mirrors its records by file name.
 * Selecting a row fills the fields and redraws an in-memory preview image, which paintEvent copies
 * to the window. Fields and buttons are found by numeric id, so they must be registered before
 * anything looks them up.
 */
#include "Oakhurn/CLightManDlg.h"

#include "common/SupportHelpers.h"
#include "common/design/DesignLibrary.h"
#include "platform/CodePage.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QPainter>
#include <QPushButton>

namespace oakhurn {
namespace {

// The given library file and picture folder, or the user's lamp library over the
// shipped one (common/design/DesignLibrary.h).
LampLibraryPlaces Places(std::wstring libraryPath, const std::wstring& pictureFolder)
{
    using designlib::Library;
    // The two arguments are resolved independently. A given library file sets only the place to
    // read from, and a given picture folder sets no shipped folder beside it. Without a picture
    // folder the user's own place comes first, and the shipped one is kept as well.
    LampLibraryPlaces places;
    if (libraryPath.empty()) {
        places.read = platform::Utf8ToWide(designlib::ReadPath(Library::Lamps).string());
        places.save = platform::Utf8ToWide(designlib::SavePath(Library::Lamps).string());
    } else {
        places.read = std::move(libraryPath);
    }
    if (pictureFolder.empty()) {
        const std::filesystem::path own = designlib::UserPlace(Library::LampPictures);
        places.pictures = own.empty() ? designlib::ShippedPlace(Library::LampPictures) : own;
        places.shippedPictures = designlib::ShippedPlace(Library::LampPictures);
    } else {
        places.pictures = std::filesystem::path(platform::WideToUtf8(pictureFolder));
    }
    return places;
}

}  // namespace

CLightManDlg::CLightManDlg(QWidget* parent, std::wstring libraryPath, std::wstring pictureFolder)
    : QWidget(parent),
      m_lamps(Places(std::move(libraryPath), pictureFolder)),
      m_list(new QTreeWidget),
      m_previewArea(new QWidget),
      m_colour(new QComboBox),
      m_brightness(new QComboBox),
      m_preview(64, 64, QImage::Format_RGB32)
{
    m_preview.fill(palette().color(QPalette::Shadow));
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QStringLiteral("灯表")});
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    m_list->setColumnWidth(0, 300);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_previewArea->setFixedSize(80, 80);
    // The order of the entries matters: OnLampSelected uses a lamp's rgbType as the index, so red,
    // green and blue must stay at 0, 1 and 2. The data are colour values with red in the lowest
    // byte, which AddLamp turns back into an rgbType.
    m_colour->addItem(QStringLiteral("红"), 0x0000FF);
    m_colour->addItem(QStringLiteral("绿"), 0x00FF00);
    m_colour->addItem(QStringLiteral("蓝"), 0xFF0000);
    // The same holds here: the index equals the controlAttribute, 0 or 1, and AddLamp tells the
    // entries apart by their data.
    m_brightness->addItem(QStringLiteral("高亮"), 0x800000);
    m_brightness->addItem(QStringLiteral("低亮"), 0x800001);

    auto* form = new QFormLayout;
    // Creates a field, tags it with its id, registers it for Edit and appends it to the form, so
    // the order of the calls is the order of the rows.
    auto edit = [&](int id, const char* label) {
        auto* line = new QLineEdit;
        line->setProperty(kControlIdProperty, id);
        m_edits.push_back({id, line});
        form->addRow(QString::fromUtf8(label), line);
        return line;
    };
    edit(5001, "长度(mm):");
    edit(5002, "宽度(mm):");
    form->addRow(QStringLiteral("RGB颜色:"), m_colour);
    form->addRow(QStringLiteral("亮度:"), m_brightness);
    edit(5004, "附加信息:");
    QLineEdit* picture = edit(5006, "选择图片:");
    // The user cannot type here; Browse fills in the path.
    picture->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    // The connections below fetch these buttons by id, and Button returns null for an id that is
    // not registered yet.
    for (const auto& [id, text] : {std::pair<int, const char*>{5011, "浏览..."}, {5007, "添加"}, {5008, "删除"}}) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        button->setProperty(kControlIdProperty, id);
        buttons->addWidget(button);
        m_buttons.push_back({id, button});
    }
    auto* right = new QVBoxLayout;
    right->addWidget(m_previewArea, 0, Qt::AlignHCenter);
    right->addLayout(form);
    right->addLayout(buttons);
    // Installing the layout on this widget makes it the parent of the widgets created above
    // without one, so Qt deletes them along with it.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(right);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CLightManDlg::OnLampSelected);
    connect(Button(5011), &QPushButton::clicked, this, &CLightManDlg::Browse);
    // A click discards the result, which AddLamp returns for direct callers.
    connect(Button(5007), &QPushButton::clicked, this, [this] { AddLamp(); });
    connect(Button(5008), &QPushButton::clicked, this, &CLightManDlg::DeleteLamp);

    m_lamps.Load();
    for (const LampRecord& lamp : m_lamps.Records())
        AddRow(lamp.fileName);
}

void CLightManDlg::AddRow(const std::wstring& fileName)
{
    // Constructing the item with the tree as parent appends it and gives the tree ownership.
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(0, QString::fromStdWString(fileName));
}

QString CLightManDlg::SelectedName() const
{
    // Qt can keep a current row that is not selected, so both are tested. An empty string stands
    // for no selection.
    const QTreeWidgetItem* row = m_list->currentItem();
    return row && row->isSelected() ? row->text(0) : QString();
}

QLineEdit* CLightManDlg::Edit(int id) const
{
    for (const auto& [key, edit] : m_edits)
        if (key == id)
            return edit;
    return nullptr;
}

QPushButton* CLightManDlg::Button(int id) const
{
    for (const auto& [key, button] : m_buttons)
        if (key == id)
            return button;
    return nullptr;
}

// Centres the 64-pixel square in the preview area, in this widget's coordinates. With the area at
// 80 pixels the margin is (80 - 64) / 2 = 8 on each side.
QRect CLightManDlg::PreviewRect() const
{
    const QRect area(m_previewArea->mapTo(this, QPoint(0, 0)), m_previewArea->size());
    return QRect(area.left() + (area.width() - 64) / 2, area.top() + (area.height() - 64) / 2, 64, 64);
}

void CLightManDlg::RenderPreview()
{
    // Cleared before the checks, so each early return leaves a blank square and not the picture of
    // the lamp selected before.
    m_preview.fill(palette().color(QPalette::Button));
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    const auto path = m_lamps.PicturePath(name.toStdWString());
    if (path.empty())
        return;
    const QImage picture(QString::fromStdString(path.string()));
    if (picture.isNull())
        return;
    QPainter painter(&m_preview);
    // The picture is centred but not scaled. One 32 pixels wide starts at 16; one 100 wide starts
    // at -18 and loses both edges.
    painter.drawImage(QPoint((64 - picture.width()) / 2, (64 - picture.height()) / 2), picture);
}

void CLightManDlg::OnLampSelected()
{
    const QString name = SelectedName();
    if (!name.isEmpty()) {
        if (const LampRecord* lamp = m_lamps.Find(name.toStdWString())) {
            // Lengths are stored in tenths of a millimetre: 55 is shown as "5.5".
            Edit(5001)->setText(QString::asprintf("%.1f", lamp->xLen / 10.0));
            Edit(5002)->setText(QString::asprintf("%.1f", lamp->yLen / 10.0));
            m_colour->setCurrentIndex(lamp->rgbType);
            m_brightness->setCurrentIndex(lamp->controlAttribute);
            Edit(5004)->setText(QString::fromStdWString(lamp->comment));
        }
    }
    // Also runs when nothing is selected: the fields then keep their text, but the preview is
    // cleared.
    RenderPreview();
    update();
}

void CLightManDlg::Browse()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QStringLiteral("*.bmp"),
                                                      QStringLiteral("Image Files (*.bmp);;All Files(*.*) (*)"));
    // Cancelling the dialog gives an empty path, and the path chosen earlier stays.
    if (!path.isEmpty())
        Edit(5006)->setText(path);
}

LampLibrary::AddResult CLightManDlg::AddLamp()
{
    NewLamp lamp;
    // The lengths are passed on as typed; this method does not convert or check them.
    lamp.length = Edit(5001)->text().toStdWString();
    lamp.width = Edit(5002)->text().toStdWString();
    const int colour = m_colour->currentData().toInt();
    // Whatever is neither green nor blue counts as red, including a box without a current entry,
    // whose data convert to 0.
    lamp.rgbType = colour == 0x00FF00 ? 1 : colour == 0xFF0000 ? 2 : 0;
    lamp.controlAttribute = m_brightness->currentData().toInt() == 0x800001 ? 1 : 0;
    lamp.comment = Edit(5004)->text().toStdWString();
    lamp.picturePath = Edit(5006)->text().toStdWString();
    const LampLibrary::AddResult result = m_lamps.AddLamp(lamp);
    if (result == LampLibrary::AddResult::Added) {
        // The name comes from the stored record, not from the picture field, since SelectedName
        // and Find later match rows to records by that name. This relies on the library putting
        // the new record last.
        AddRow(m_lamps.Records().back().fileName);
        update();
    }
    return result;
}

void CLightManDlg::DeleteLamp()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // The row goes only when the library has deleted the lamp, so list and records stay in step.
    // Deleting the item also takes it out of the tree.
    if (m_lamps.DeleteLamp(name.toStdWString()))
        delete m_list->currentItem();
    // Drawn from whatever selection remains after the deletion.
    RenderPreview();
    update();
}

void CLightManDlg::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Only copies the finished image; a changed preview needs RenderPreview first and then update.
    painter.drawImage(PreviewRect().topLeft(), m_preview);
}

}  // namespace oakhurn
