#pragma once
// The standby picture of a box: one plain fill colour, or a picture kept as the
// whole bytes of the file the user chose. The preview shows the colour, or the
// picture centred and, when larger than 162 x 104 pixels, shrunk to fit with its
// proportions kept. The settings change only when the user confirms.
//
//   [ Display image                                      ]
//   [   Width 640   Height 480        (or R[  0]G[128]B[255]) ]
//   [   the preview, 162 x 104                            ]
//   [Fill color] [Browse picture]            [OK] [Cancel]
//
// "Fill color" runs the colour dialog, "Browse picture" the open-file dialog with
// the picture filter; every text comes from the box designer's language section.

#include "common/widgets/UserPrompts.h"
#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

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
    // "Fill color" and "Browse picture": the colour and the file dialogs, and what
    // the user chose in them.
    void OnChooseFillColour();
    void OnBrowsePicture();

    // What the preview frame shows.
    QImage Preview() const;
    QString ColourText() const { return m_colourText; }
    int PictureWidth() const { return m_pictureWidth; }
    int PictureHeight() const { return m_pictureHeight; }
    bool FillWithColour() const { return m_fillWithColour != 0; }
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }

    QPushButton* FillColourButton() const { return m_fillButton; }
    QPushButton* BrowseButton() const { return m_browseButton; }
    QPushButton* OkButton() const { return m_okButton; }
    // The frame that shows Preview(), and the labels of the size and the colour.
    QWidget* PreviewFrame() const { return m_previewFrame; }
    QLabel* WidthValue() const { return m_widthValue; }
    QLabel* HeightValue() const { return m_heightValue; }
    QLabel* ColourLabel() const { return m_colourLabel; }

private:
    void SetPicture(const QImage& decoded);
    // The size labels in picture mode, the colour label in colour mode.
    void ShowModeControls();
    std::wstring Text(const wchar_t* key) const { return m_text(key); }

    std::function<std::wstring(const wchar_t* key)> m_text;
    UserPrompts* m_prompts = &StandardPrompts();
    StandbySettings* m_settings = nullptr;
    uint8_t m_fillWithColour = 1;
    uint32_t m_fillColour = 0;
    std::string m_pictureBytes;
    QImage m_picture;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QString m_colourText;
    QLabel* m_widthLabel;
    QLabel* m_widthValue;
    QLabel* m_heightLabel;
    QLabel* m_heightValue;
    QLabel* m_colourLabel;
    QWidget* m_previewFrame;
    QPushButton* m_fillButton;
    QPushButton* m_browseButton;
    QPushButton* m_okButton;
};

}  // namespace caltrin
