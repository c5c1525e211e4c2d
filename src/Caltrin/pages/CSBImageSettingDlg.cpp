/*
 * Edits a box's standby picture on a working copy: LoadStandbyImage copies the caller's settings
 * into members, the two choosing paths change those members, and Confirm writes them back. The
 * flag m_fillWithColour decides which half of the state counts, the colour or the picture bytes
 * with their fitted image. Both choosers end in ShowModeControls, which sets the labels from that
 * state and asks the frame to repaint; the frame then calls back into Preview. The settings object
 * is kept by pointer, so it must stay alive until the dialog has been confirmed or closed.
 */
#include "Caltrin/pages/CSBImageSettingDlg.h"

#include "common/gui/ColorRef.h"
#include "common/gui/PictureDecoder.h"
#include "common/widgets/FileDialogFilter.h"
#include "platform/AtomicFile.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
    // Red sits in the low byte, so 0x00FF8000 gives 0, 128 and 255, and a format
    // "R[%3d]G[%3d]B[%3d]" becomes "R[  0]G[128]B[255]".
    const uint32_t parts[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    for (uint32_t part : parts) {
        const qsizetype at = text.indexOf(QStringLiteral("%3d"));
        // A text with fewer than three markers takes just the leading parts; the rest are dropped.
        if (at < 0)
            break;
        text.replace(at, 3, QStringLiteral("%1").arg(part, 3));
    }
    return text;
}

// The frame the preview is painted in, 162 x 104 pixels.
class StandbyPreview final : public QWidget {
public:
    // Holds no image of its own: it asks the function for a fresh one at each paint, so after a
    // change of the dialog's state update() on this widget is enough.
    StandbyPreview(std::function<QImage()> preview, QWidget* parent) : QWidget(parent), m_preview(std::move(preview))
    {
        setFixedSize(CSBImageSettingDlg::kPreviewWidth, CSBImageSettingDlg::kPreviewHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_preview());
    }

private:
    std::function<QImage()> m_preview;
};

}  // namespace

CSBImageSettingDlg::CSBImageSettingDlg(const std::function<std::wstring(const wchar_t* key)>& text, QWidget* parent)
    : QDialog(parent),
      m_text(text),
      m_widthLabel(new QLabel(this)),
      m_widthValue(new QLabel(this)),
      m_heightLabel(new QLabel(this)),
      m_heightValue(new QLabel(this)),
      m_colourLabel(new QLabel(this)),
      m_previewFrame(new StandbyPreview([this] { return Preview(); }, this)),
      m_fillButton(new QPushButton(this)),
      m_browseButton(new QPushButton(this)),
      m_okButton(new QPushButton(this))
{
    const auto q = [this](const wchar_t* key) { return QString::fromStdWString(Text(key)); };
    setWindowTitle(q(L"IDS_BOX_SETTING_STANDBY_TITLE"));
    auto* group = new QGroupBox(q(L"IDS_BOX_SETTING_STANDBY_SHOWIMAGE"), this);
    m_widthLabel->setText(q(L"IDS_BOX_SETTING_STANDBY_WIDTH"));
    m_heightLabel->setText(q(L"IDS_BOX_SETTING_STANDBY_HEIGHT"));
    auto* sizes = new QHBoxLayout;
    for (QLabel* label : {m_widthLabel, m_widthValue, m_heightLabel, m_heightValue, m_colourLabel})
        sizes->addWidget(label);
    sizes->addStretch(1);
    auto* inside = new QVBoxLayout(group);
    inside->addLayout(sizes);
    inside->addWidget(m_previewFrame, 0, Qt::AlignHCenter);

    m_fillButton->setText(q(L"IDS_BOX_SETTING_STANDBY_FILLCOLOR"));
    m_browseButton->setText(q(L"IDS_BOX_SETTING_STANDBY_PICTURE"));
    m_okButton->setText(q(L"IDS_BOX_SETTING_SCCM_OK"));
    m_okButton->setDefault(true);
    auto* cancel = new QPushButton(q(L"IDS_BOX_SETTING_SCCM_CANCEL"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_fillButton);
    buttons->addWidget(m_browseButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(m_fillButton, &QPushButton::clicked, this, &CSBImageSettingDlg::OnChooseFillColour);
    connect(m_browseButton, &QPushButton::clicked, this, &CSBImageSettingDlg::OnBrowsePicture);
    connect(m_okButton, &QPushButton::clicked, this, &CSBImageSettingDlg::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Before settings are loaded the dialog is in colour mode; without this call the size labels
    // would show beside the colour label.
    ShowModeControls();
}

void CSBImageSettingDlg::ShowModeControls()
{
    const bool colour = m_fillWithColour != 0;
    for (QLabel* label : {m_widthLabel, m_widthValue, m_heightLabel, m_heightValue})
        label->setVisible(!colour);
    m_colourLabel->setVisible(colour);
    m_widthValue->setText(QString::number(m_pictureWidth));
    m_heightValue->setText(QString::number(m_pictureHeight));
    m_colourLabel->setText(m_colourText);
    m_previewFrame->update();
}

void CSBImageSettingDlg::OnChooseFillColour()
{
    const QColor chosen = QColorDialog::getColor(QColor(), this);
    // A cancelled colour dialog returns an invalid colour, which leaves the current choice alone.
    if (chosen.isValid())
        ChooseFillColour(QColorToColorRef(chosen));
}

void CSBImageSettingDlg::OnBrowsePicture()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), FileDialogFilter(Text(L"IDS_BOX_SETTING_STANDBY_PICTURE_FILTER")));
    if (!path.isEmpty())
        BrowsePicture(path);
}

// Reads the settings at once, so the pointer must not be null, and remembers it for Confirm.
// Nothing is written to them here.
void CSBImageSettingDlg::LoadStandbyImage(StandbySettings* settings)
{
    m_settings = settings;
    m_fillWithColour = settings->fillWithColour;
    m_fillColour = settings->fillColour;
    if (m_fillWithColour) {
        m_colourText = FormatColour(Text(L"IDS_BOX_SETTING_STANDBY_COLOR_FILTER"), m_fillColour);
        // No picture size applies in colour mode; the labels that carry these numbers are hidden
        // then.
        m_pictureWidth = m_pictureHeight = -1;
    } else if (!settings->pictureBytes.empty()) {
        // The bytes are held as they are, even when they cannot be decoded.
        m_pictureBytes = settings->pictureBytes;
        // A picture that fails to decode leaves the preview image and the size untouched, yet its
        // bytes go back unchanged if the user confirms.
        const commongui::DecodedPicture decoded = commongui::DecodePicture(m_pictureBytes);
        if (decoded.ok())
            SetPicture(decoded.image);
    }
    ShowModeControls();
}

QImage CSBImageSettingDlg::FitPictureToPreview(const QImage& picture, QRect* placed)
{
    const int w = picture.width();
    const int h = picture.height();
    // A picture that fits keeps its own size, so the result can be smaller than the preview; the
    // centring is then left to Preview.
    if (w <= kPreviewWidth && h <= kPreviewHeight) {
        if (placed)
            *placed = QRect(0, 0, w, h);
        return picture;
    }
    // Compares the shapes: a picture narrower than 162:104 takes the full height, a wider one the
    // full width. 400 x 300 has r = 1.33 below k = 1.56, so nw = 138, nh stays 104 and the target
    // starts at x = 12; 400 x 100 gives nh = 40 and y = 32.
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
    // A new QImage has undefined pixels; zero makes the margins beside the picture transparent.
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
    // The size shown is that of the decoded picture, not of the shrunk one.
    m_pictureWidth = decoded.width();
    m_pictureHeight = decoded.height();
    m_picture = FitPictureToPreview(decoded);
}

void CSBImageSettingDlg::ChooseFillColour(uint32_t colour)
{
    m_fillWithColour = 1;
    // The top byte carries no colour and is cut off.
    m_fillColour = colour & 0x00FFFFFF;
    m_picture = QImage();
    m_pictureBytes.clear();
    m_colourText = FormatColour(Text(L"IDS_BOX_SETTING_STANDBY_COLOR_FILTER"), m_fillColour);
    ShowModeControls();
}

// Reads, decodes and measures into locals first. Members change after the last check, so a refused
// file leaves the earlier choice and its preview as they were.
bool CSBImageSettingDlg::BrowsePicture(const QString& path)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path.toStdString(), bytes)) {
        m_prompts->Tell(this, QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_OPEN_FAILED")));
        return false;
    }
    const commongui::DecodedPicture decoded = commongui::DecodePicture(bytes);
    if (!decoded.ok()) {
        m_prompts->Tell(this, QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_OPEN_FAILED")));
        return false;
    }
    // The product is taken in 64 bits so that large sides cannot wrap. The limit is 131072 pixels:
    // 512 x 256 is just accepted, 512 x 257 is refused.
    if (static_cast<uint64_t>(decoded.image.width()) * static_cast<uint64_t>(decoded.image.height()) > kMaxPixels) {
        m_prompts->Tell(this, QString::fromStdWString(Text(L"IDS_BOX_SETTING_STANDBY_OVER_SIZE")));
        return false;
    }
    m_pictureBytes = std::move(bytes);
    // The flag must be cleared before ShowModeControls, which reads it to pick the labels.
    m_fillWithColour = 0;
    SetPicture(decoded.image);
    ShowModeControls();
    return true;
}

// With no settings loaded this just closes the dialog as accepted. In picture mode the bytes are
// moved out, so the dialog holds none afterwards; in colour mode the caller's picture bytes end up
// empty.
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
        painter.fillRect(frame.rect(), ColorRefToQColor(m_fillColour));
    } else if (!m_picture.isNull()) {
        // A shrunk picture already has the frame's size and lands at (0, 0); a 100 x 50 one is
        // placed at (31, 27).
        painter.drawImage(QPoint((kPreviewWidth - m_picture.width()) / 2, (kPreviewHeight - m_picture.height()) / 2),
                          m_picture);
    }
    return frame;
}

}  // namespace caltrin
