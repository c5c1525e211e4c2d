#pragma once
// The strip of image buttons above the box design panel. The panel registers itself
// as the owner of one button group, adds its buttons and enables or disables them;
// a click goes to the owner as its command id.

#include "common/design/IDesignUIPlugin.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;

namespace caltrin {

class BoxDesignToolbarDlg final : public QWidget, public IToobarInterface {
public:
    using CommandHandler = std::function<int(int commandId)>;

    BoxDesignToolbarDlg();
    ~BoxDesignToolbarDlg() override;

    // IToobarInterface
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

    bool AddButtonGroup(const void* owner, CommandHandler handler);
    // Forgets the owner's group and its buttons (the owner is going away).
    void RemoveButtonGroup(const void* owner);
    bool AddButton(const wchar_t* tooltip, int commandId, const wchar_t* imageFile, bool enabled);
    // False when the button does not exist yet (the flag is then not kept).
    bool EnableButton(int commandId, bool enabled);
    void CreateButtons();
    // The command a click on that button sends; 0 when no entry has the id.
    int Click(int commandId);
    QAbstractButton* Button(int commandId) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        QAbstractButton* button = nullptr;  // owned by the widget
        int commandId = 0;
        QString imagePath;
        QString tooltip;
        bool enabled = true;
        bool visible = true;
    };
    struct Group {
        const void* owner = nullptr;
        CommandHandler handler;
        std::vector<Entry> entries;
    };

    Group* FirstGroup();
    Entry* FindEntry(int commandId);
    void Layout();

    std::vector<Group> m_groups;
    size_t m_current = 0;
    QString m_folder;
    QPixmap m_background;  // "toolbar_background.bmp"; grey without it
};

}  // namespace caltrin
