#pragma once
// The hub designer's toolbar, served to the design tool's frame: the image buttons
// that owner windows registered. Only the first owner's buttons are laid out,
// shown and served: a click sends the command to that owner.

#include "common/design/IDesignUIPlugin.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace garrowen {

class CHubDesignToolbarDlg final : public QWidget, public DesignToolbar {
public:
    using CommandHandler = std::function<int(int command)>;

    struct ToolbarButtonEntry {
        QPointer<QAbstractButton> button;  // made when the toolbar is shown
        int command = 0;
        QString imagePath;
        QString tooltip;
        bool enabled = true;
        bool visible = true;
    };
    struct ToolbarButtonGroup {
        QWidget* owner = nullptr;
        CommandHandler handler;
        std::vector<ToolbarButtonEntry> entries;
    };

    // `moduleFolder`: where the button pictures and "toolbar_background.bmp" lie
    // (Modules/Garrowen/ below the program folder when empty).
    explicit CHubDesignToolbarDlg(QString moduleFolder = {});
    ~CHubDesignToolbarDlg() override;

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

    bool RegisterToolbarOwner(QWidget* owner, CommandHandler handler);
    bool AddToolbarButton(const QString& tooltip, int command, const QString& imageFile);

    const std::vector<ToolbarButtonGroup>& Groups() const { return m_groups; }
    const QImage& Background() const { return m_background; }
    // What a click on a button does.
    int Command(int command);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowToolbar(bool show);
    void LayoutButtons();
    ToolbarButtonGroup* GroupOf(QWidget* owner);

    QString m_moduleFolder;
    std::vector<ToolbarButtonGroup> m_groups;
    QWidget* m_firstOwner = nullptr;
    QWidget* m_currentOwner = nullptr;
    bool m_created = false;
    QImage m_background;
    bool m_hasBitmap = false;
};

// The one place a toolbar button is made: an image button with its command id and
// tooltip, on `parent`.
QAbstractButton* MakeToolbarButton(QWidget* parent, int command, const QString& imagePath, const QString& tooltip);

}  // namespace garrowen
