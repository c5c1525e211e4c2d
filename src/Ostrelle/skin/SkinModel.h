#pragma once
// The vocabulary of the main window's skin: the owner-drawn elements with one
// prepared image per state, where each element sits relative to the window's
// size, the band images, the volume slider and the client placeholder's texts.
// Everything here is plain data; the builders render the images once and the
// painter and the redraws only copy them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ostrelle {

// The index of the image an element shows.
enum SkinState : int {
    SKIN_DISABLED = 0,
    SKIN_NORMAL = 1,
    SKIN_HOT = 2,
    SKIN_PRESSED = 3,        // tab buttons also while what they toggle is on
    SKIN_ALTERNATE = 4,      // sound button only: muted
    SKIN_ALTERNATE_HOT = 5,  // sound button only: muted, mouse over it
};
inline constexpr int kSkinStateCount = 6;

// A font the skin draws a text in: family, size in pixels, bold.
struct SkinFont {
    QString family;
    double pixelSize = 11;
    bool bold = false;

    // Without antialiasing, as the skin's texts are drawn.
    QFont ToQFont() const;
};

// Command ids of the elements (also what hit testing returns).
enum SkinCommand : int {
    ID_MINIMIZE = 4096,
    ID_RESTORE = 4097,
    ID_MAXIMIZE = 4098,
    ID_CLOSE = 4099,
    ID_BACK = 4100,
    ID_BACK_HISTORY = 4101,
    ID_FORWARD = 8196,
    ID_FORWARD_HISTORY = 8197,
    ID_UP = 8198,
    ID_EXPLORER_TAB = 8199,
    ID_PROPERTY_TAB = 8200,
    ID_PLAY = 8208,
    ID_PREVIEW = 8209,
    ID_NEXT_PROGRAM = 8210,
    ID_STOP = 8211,
    ID_PREVIOUS_PROGRAM = 8212,
    ID_PLAY_FILE_INFO = 8213,
    ID_PAUSE = 8214,
    ID_SOUND = 8215,
    ID_VOLUME_TRACK = 8224,
    ID_VOLUME_THUMB = 8225,
    ID_SCREEN_TAB = 8226,
    ID_COUNTER_CONNECTED = 24578,
    ID_COUNTER_NOT_CONNECTED = 24579,
    ID_COUNTER_INITIALISING = 24580,
    ID_COUNTER_SENDING = 24581,
};

// How an element's x and y follow the client size.
enum class Anchor {
    TopRight,     // caption buttons: (W + x, y)
    TopLeft,      // navigation buttons: (x, y)
    Tab,          // tab buttons: x >= 0 as is, else relative to the tab bar's right end
    BottomLeft,   // play controls: (x, H + y)
    BottomRight,  // sound button, volume slider: (W + x, H + y)
};

// One owner-drawn element. An image "exists" when it is not null.
struct SkinButton {
    int state = SKIN_NORMAL;
    std::wstring text;  // the tab buttons' captions
    int x = 0, y = 0, cx = 0, cy = 0;
    int commandId = 0;
    Anchor anchor = Anchor::TopLeft;
    std::array<QImage, kSkinStateCount> stateImages;
    // The optional ring around the two history buttons.
    bool hasFrame = false;
    QImage frameImage;
    bool showFrame = false;

    bool HasImage(int index) const
    {
        return index >= 0 && index < kSkinStateCount && !stateImages[static_cast<size_t>(index)].isNull();
    }
    const QImage* CurrentImage() const
    {
        return HasImage(state) ? &stateImages[static_cast<size_t>(state)] : nullptr;
    }
};

// Sets an element's place, size, command id, starting state and anchoring.
inline void SetElement(SkinButton& button, int id, int x, int y, int cx, int cy, int state, Anchor anchor)
{
    button.commandId = id;
    button.x = x;
    button.y = y;
    button.cx = cx;
    button.cy = cy;
    button.state = state;
    button.anchor = anchor;
}

struct SkinSlider {
    int commandId = ID_VOLUME_TRACK;
    QImage trackImage;
    bool enabled = false;
    int x = 0, y = 0, cx = 0, cy = 0;  // unset (never hit) until the control bar is built
    int value = 200;  // 0 to 255
    SkinButton thumb;
};

// One text line of the client placeholder.
struct SkinLabel {
    std::wstring text;
    std::wstring font = L"Arial";
    float size = 11.5f;  // pixels
    int bold = 0;        // 1 bold, 0 regular
    QColor color1 = QColor(0, 0, 0);
    QColor color2 = QColor(0, 0, 0);
    int drawmode = 0;    // 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal
};

struct SkinBackground {
    unsigned color1 = 0;  // 0x00BBGGRR
};

// A title of the menu bar drawn in the caption band; the main menu fills them.
struct MenuBarItem {
    std::wstring text;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool enabled = true;
    bool hot = false;
};
inline constexpr int kFirstMenuTitleId = 20481;  // + the title's position
// The button after the last title shown that lists the titles without room.
inline constexpr int kMenuOverflowId = kFirstMenuTitleId + 64;

// Width 490 and height 95: the compact window; below 131 (95 + 36) no tool band.
inline constexpr int kCompactWidth = 490;
inline constexpr int kCompactHeight = 95;
inline constexpr int kExpandedMinHeight = kCompactHeight + 36;

// Every element of the frame, the band images and the values the painter reads.
struct FrameSkin {
    int screenWidth = 1920;  // the primary screen's width when the frame was built

    QImage captionBandImage;
    QImage toolBandImage;
    QImage controlBarImage;

    SkinButton minimizeButton, restoreButton, maximizeButton, closeButton;
    SkinButton backButton, backHistoryButton, forwardButton, forwardHistoryButton, upButton;
    QRect tabBar;  // x, y, width, height; the width follows the window at every paint
    std::vector<std::unique_ptr<SkinButton>> tabButtons;
    SkinButton playButton, pauseButton, previewButton, playFileInfoButton;
    SkinButton previousProgramButton, stopButton, nextProgramButton;
    SkinButton separator;
    std::vector<int> separatorPositions;
    SkinButton soundButton;
    SkinSlider volumeSlider;

    std::vector<MenuBarItem> menuBarItems;
    MenuBarItem menuOverflow;  // its text and size; placed by FitMenuBar

    SkinLabel label1, label2;
    SkinBackground background;

    // Composed on the first paint that needs them, then only copied.
    QImage logoIconImage;
    QImage clientLogoImage;
    bool logoIconTried = false;  // a missing logo file is looked for once

    SkinButton* TabButton(int commandId) const;
    // The element with that command id (tabs and the volume thumb included), or null.
    SkinButton* Find(int commandId);
};

// The tab bar's width for a client width.
int TabBarWidth(const QRect& tabBar, int clientWidth);
// The client position of an element for the client size (W, H).
QPoint AnchoredPosition(const SkinButton& button, int clientWidth, int clientHeight, const QRect& tabBar);
QRect AnchoredRect(const SkinButton& button, int clientWidth, int clientHeight, const QRect& tabBar);
// Where the separator entry p of separatorPositions lies.
inline int SeparatorX(int position, int clientWidth) { return position >= 0 ? position : clientWidth + position; }

}  // namespace ostrelle
