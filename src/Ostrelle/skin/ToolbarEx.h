#pragma once
// The tool strip of the screen-control dialogs: a bitmap background
// ("toolbar_background.bmp" of the Ostrelle module folder) with image buttons and
// separators laid out from the left, and the button commands handed to the parent.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace ostrelle {

class CFrameToolButton;

struct ToolbarEntry {
    CFrameToolButton* button = nullptr;  // null for a separator
    bool enabled = true;
    bool visible = true;
    bool separator = false;
};

// Where the visible entries go in a strip of `clientHeight`: x from 8, y (h - 28) / 2;
// a separator is 10 wide and advances 10, a button 28 wide advancing 33.
std::vector<QRect> LayoutToolbar(const std::vector<ToolbarEntry>& entries, int clientHeight);

// value x 100 / maximum as an integer (0 for a maximum of 0).
int ToPercent(int value, int maximum);

class CToolbarEx final : public QWidget {
    Q_OBJECT
public:
    // `moduleFolder` ends with '/'.
    explicit CToolbarEx(const QString& moduleFolder, QWidget* parent = nullptr);

    void AddButton(CFrameToolButton* button);
    void AddSeparator();
    std::vector<ToolbarEntry>& Entries() { return m_entries; }
    bool HasBackground() const { return !m_background.isNull(); }
    // The part of the strip the buttons leave to the background.
    const QRegion& ClipRegion() const { return m_clip; }

signals:
    void command(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The clip region is built by the first layout of a resize.
    void Layout(bool resized);

    QString m_moduleFolder;
    QImage m_background;
    bool m_backgroundTried = false;
    std::vector<ToolbarEntry> m_entries;
    QRegion m_clip;
    bool m_clipBuilt = false;
};

}  // namespace ostrelle
