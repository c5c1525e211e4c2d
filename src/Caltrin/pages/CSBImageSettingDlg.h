#pragma once
// The standby picture of a box: one plain fill colour, or a picture kept as the
// whole bytes of the file the user chose. The preview shows the colour, or the
// picture centred and, when larger than 162 x 104 pixels, shrunk to fit with its
// proportions kept. The settings change only when the user confirms.

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;

namespace caltrin {

struct StandbySettings {
    uint8_t fillWithColour = 1;
    uint32_t fillColour = 0;  // 0x00BBGGRR
    std::string pictureBytes;
};

class CSBImageSettingDlg final : public QDialog {
public:
    static constexpr int kPreviewWidth = 162;
    static constexpr int kPreviewHeight = 104;
    static constexpr uint32_t kMaxPixels = 0x20000;

    CSBImageSettingDlg(const std::function<std::wstring(const wchar_t* key)>& text, QWidget* parent = nullptr);

    void LoadStandbyImage(StandbySettings* settings);
    // The picture fitted into the preview: a 162 x 104 surface with the picture
    // drawn at `placed` (already fitting pictures are returned as they are).
    static QImage FitPictureToPreview(const QImage& picture, QRect* placed = nullptr);

    // The fill colour chosen; switches to colour mode and drops the picture.
    void ChooseFillColour(uint32_t colour);
    // A picture file chosen; false (with the message shown) when it is refused.
    bool BrowsePicture(const QString& path);
    void Confirm();

    // What the preview frame shows.
    QImage Preview() const;
    QString ColourText() const { return m_colourText; }
    int PictureWidth() const { return m_pictureWidth; }
    int PictureHeight() const { return m_pictureHeight; }
    bool FillWithColour() const { return m_fillWithColour != 0; }
    void SetMessageSink(std::function<void(const QString&)> sink) { m_showMessage = std::move(sink); }

private:
    void SetPicture(const QImage& decoded);
    std::wstring Text(const wchar_t* key) const { return m_text(key); }

    std::function<std::wstring(const wchar_t* key)> m_text;
    std::function<void(const QString&)> m_showMessage;
    StandbySettings* m_settings = nullptr;
    uint8_t m_fillWithColour = 1;
    uint32_t m_fillColour = 0;
    std::string m_pictureBytes;
    QImage m_picture;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QString m_colourText;
    QLabel* m_sizeLabel;
};

}  // namespace caltrin
