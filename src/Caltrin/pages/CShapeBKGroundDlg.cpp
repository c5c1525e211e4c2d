/*
 * Keeps a ready-drawn outline image of the current record and paints it centred in the page. The
 * choosing methods write the record, call Redraw to rebuild the image and then tell the change
 * handler, if one is set. The record belongs to the caller and must outlive its use here; the page
 * falls back to a record of its own when it has none.
 */
#include "Caltrin/pages/CShapeBKGroundDlg.h"

#include "common/SupportHelpers.h"
#include "Caltrin/file/BoxPageFields.h"
#include "common/gui/ColorRef.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>

namespace caltrin {
namespace {

const QColor kGrey(0x33, 0x33, 0x33);

}  // namespace

CShapeBKGroundDlg::CShapeBKGroundDlg(QWidget* parent) : QWidget(parent), m_record(&m_own)
{
    Redraw();
}

void CShapeBKGroundDlg::SetRecord(BoxShapeRecord* record)
{
    // Null is allowed and selects the page's own record, so the other methods can use m_record
    // unchecked. Switching records does not call the change handler.
    m_record = record ? record : &m_own;
    Redraw();
}

void CShapeBKGroundDlg::ChooseColour(uint32_t colour)
{
    // Picture bytes already in the record stay there; Redraw looks at the mode first and ignores
    // them.
    m_record->colourMode = true;
    m_record->colour = colour;
    Redraw();
    if (m_changed)
        m_changed();
}

bool CShapeBKGroundDlg::ChoosePicture(const std::wstring& path)
{
    QFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        m_prompts->Tell(this, QString::fromWCharArray(L"打开文件失败."));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const QImage image = QImage::fromData(bytes);
    const std::wstring refused = BoxPageFields::CheckOutlinePicture(image.width(), image.height());
    // An undecodable file gives a null image, which is tested first so that its message wins over
    // the size message.
    if (image.isNull() || !refused.empty()) {
        m_prompts->Tell(this, QString::fromStdWString(image.isNull() ? L"打开文件失败." : refused));
        return false;
    }
    m_record->colourMode = false;
    // The record keeps the file's own bytes, not the decoded image; Redraw decodes them again.
    m_record->picture.assign(bytes.begin(), bytes.end());
    Redraw();
    if (m_changed)
        m_changed();
    return true;
}

void CShapeBKGroundDlg::ResetOutline()
{
    // Changes the record alone: the shown image follows at the next Redraw, and the change handler
    // is not called.
    m_record->colourMode = true;
    m_record->colour = 0;
    m_record->picture.clear();
}

void CShapeBKGroundDlg::Redraw()
{
    m_outline = QImage(552, 296, QImage::Format_RGB32);
    m_outline.fill(kGrey);
    QPainter p(&m_outline);
    const QRect area(20, 20, 512, 256);
    if (m_record->colourMode) {
        p.fillRect(area, ColorRefToQColor(m_record->colour));
    } else {
        // Bytes that do not decode leave the area in the grey background.
        const QImage picture = QImage::fromData(m_record->picture.data(), static_cast<int>(m_record->picture.size()));
        if (!picture.isNull())
            p.drawImage(area, picture);
    }
    p.setPen(QPen(QColor(255, 0, 0), 4));
    // A 4 pixel pen covers 2 pixels on either side of its line, so the inset of 2 keeps the whole
    // frame inside the image.
    p.drawRect(QRect(0, 0, 552, 296).adjusted(2, 2, -2, -2));
    p.end();
    update();
}

void CShapeBKGroundDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kGrey);
    // In a page smaller than the image the offsets turn negative and both sides are cropped alike:
    // a width of 452 gives x = -50.
    p.drawImage(QPoint((width() - 552) / 2, (height() - 296) / 2), m_outline);
}

void CShapeBKGroundDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

void CShapeBKGroundDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* colour = menu.addAction(QString::fromWCharArray(L"背景颜色"));
    QAction* picture = menu.addAction(QString::fromWCharArray(L"背景图片"));
    QAction* chosen = menu.exec(event->globalPos());
    // Closing the menu without a choice returns null, which matches neither action.
    if (chosen == colour) {
        const QColor c = QColorDialog::getColor(Qt::black, this);
        if (c.isValid())
            ChooseColour(QColorToColorRef(c));
    } else if (chosen == picture) {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_OUTLINE_PICTURE_FILTER", L"图像文件 (*.bmp);;All Files (*.*)")));
        if (!path.isEmpty())
            ChoosePicture(path.toStdWString());
    }
}

}  // namespace caltrin
