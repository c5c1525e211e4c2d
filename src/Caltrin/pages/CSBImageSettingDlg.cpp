#include "Caltrin/pages/CSBImageSettingDlg.h"

#include "common/gui/PictureDecoder.h"
#include "platform/AtomicFile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace caltrin {
namespace {

// The language text is data, not a printf format: each "%3d" takes the next of
// red, green and blue, right-aligned in three characters.
QString FormatColour(const std::wstring& format, uint32_t colour)
{
    QString text = QString::fromStdWString(format);
    const uint32_t parts[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    for (uint32_t part : parts) {
        const qsizetype at = text.indexOf(QStringLiteral("%3d"));
        if (at < 0)
            break;
        text.replace(at, 3, QStringLiteral("%1").arg(part, 3));
    }
    return text;
}

}  // namespace

CSBImageSettingDlg::CSBImageSettingDlg(const std::function<std::wstring(const wchar_t* key)>& text, QWidget* parent)
    : QDialog(parent), m_text(text), m_sizeLabel(new QLabel(this))
{
    setWindowTitle(QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_TITLE")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdWString(Text(L"IDS_BOX_SETTING_SCCM_OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromStdWString(Text(L"IDS_BOX_SETTING_SCCM_CANCEL")));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSBImageSettingDlg::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sizeLabel);
    layout->addWidget(buttons);
    m_showMessage = [this](const QString& message) { QMessageBox::information(this, windowTitle(), message); };
}

void CSBImageSettingDlg::LoadStandbyImage(StandbySettings* settings)
{
    m_settings = settings;
    m_fillWithColour = settings->fillWithColour;
    m_fillColour = settings->fillColour;
    if (m_fillWithColour) {
        m_colourText = FormatColour(Text(L"IDS_BOX_SETTING_STANDBY_COLOR_FILTER"), m_fillColour);
        m_pictureWidth = m_pictureHeight = -1;
    } else if (!settings->pictureBytes.empty()) {
        // The bytes are held as they are, even when they cannot be decoded.
        m_pictureBytes = settings->pictureBytes;
        const commongui::DecodedPicture decoded = commongui::DecodePicture(m_pictureBytes);
        if (decoded.ok())
            SetPicture(decoded.image);
    }
    m_sizeLabel->setText(m_fillWithColour ? m_colourText
                                          : QStringLiteral("%1 x %2").arg(m_pictureWidth).arg(m_pictureHeight));
}

QImage CSBImageSettingDlg::FitPictureToPreview(const QImage& picture, QRect* placed)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= kPreviewWidth && h <= kPreviewHeight) {
        if (placed)
            *placed = QRect(0, 0, w, h);
        return picture;
    }
    const float r = static_cast<float>(static_cast<double>(w) / h);
    const float k = static_cast<float>(kPreviewWidth) / kPreviewHeight;
    int nw = kPreviewWidth;
    int nh = kPreviewHeight;
    if (r < k)
        nw = static_cast<int>(r * kPreviewHeight);
    else if (r > k)
        nh = static_cast<int>(kPreviewWidth / r);
    const QRect target((kPreviewWidth - nw) / 2, (kPreviewHeight - nh) / 2, nw, nh);
    QImage fitted(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32);
    fitted.fill(0);
    QPainter painter(&fitted);
    painter.drawImage(target, picture);
    painter.end();
    if (placed)
        *placed = target;
    return fitted;
}

void CSBImageSettingDlg::SetPicture(const QImage& decoded)
{
    m_pictureWidth = decoded.width();
    m_pictureHeight = decoded.height();
    m_picture = FitPictureToPreview(decoded);
}

void CSBImageSettingDlg::ChooseFillColour(uint32_t colour)
{
    m_fillWithColour = 1;
    m_fillColour = colour & 0x00FFFFFF;
    m_picture = QImage();
    m_pictureBytes.clear();
    m_colourText = FormatColour(Text(L"IDS_BOX_SETTING_STANDBY_COLOR_FILTER"), m_fillColour);
    m_sizeLabel->setText(m_colourText);
    update();
}

bool CSBImageSettingDlg::BrowsePicture(const QString& path)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path.toStdString(), bytes)) {
        m_showMessage(QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_OPEN_FAILED")));
        return false;
    }
    const commongui::DecodedPicture decoded = commongui::DecodePicture(bytes);
    if (!decoded.ok()) {
        m_showMessage(QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_OPEN_FAILED")));
        return false;
    }
    if (static_cast<uint64_t>(decoded.image.width()) * static_cast<uint64_t>(decoded.image.height()) > kMaxPixels) {
        m_showMessage(QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_OVER_SIZE")));
        return false;
    }
    m_pictureBytes = std::move(bytes);
    m_fillWithColour = 0;
    SetPicture(decoded.image);
    m_sizeLabel->setText(QStringLiteral("%1 x %2").arg(m_pictureWidth).arg(m_pictureHeight));
    update();
    return true;
}

void CSBImageSettingDlg::Confirm()
{
    if (m_settings) {
        m_settings->pictureBytes.clear();
        m_settings->fillWithColour = m_fillWithColour;
        m_settings->fillColour = m_fillColour;
        if (!m_fillWithColour)
            m_settings->pictureBytes = std::move(m_pictureBytes);
        m_pictureBytes.clear();
    }
    accept();
}

QImage CSBImageSettingDlg::Preview() const
{
    QImage frame(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    if (m_fillWithColour) {
        painter.fillRect(frame.rect(), QColor(m_fillColour & 0xFF, (m_fillColour >> 8) & 0xFF, (m_fillColour >> 16) & 0xFF));
    } else if (!m_picture.isNull()) {
        painter.drawImage(QPoint((kPreviewWidth - m_picture.width()) / 2, (kPreviewHeight - m_picture.height()) / 2),
                          m_picture);
    }
    return frame;
}

}  // namespace caltrin
