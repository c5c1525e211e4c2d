#pragma once
// A strip of image buttons in groups, one group per owner: the designers' toolbars
// (the box, hub, module, large-screen and physical-screen designers' and the module
// designer's walking-point strip) are this one component with their own configuration.
//
// A group is added for its owner, and new buttons join the group added (or chosen)
// last. Buttons are made on CreateButtons (the shared image button, 28 x 28,
// highlighted type) and laid out from `firstX` every 33 pixels, centred in the
// height; the buttons of the other groups stay hidden. A click carries the low 16
// bits of the button's id; the strip adds `commandBase` again and forwards the id to
// the owner of the first group when that group holds a button with it (so an id
// that does not lie in the base's range is never forwarded). The strip shows its
// background picture unscaled from the top-left corner (or stretched, by its
// configuration), else plain grey (100, 100, 100).

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

class ImageButtonToolbar : public QWidget {
public:
    struct Config {
        int commandBase = 65536;          // ids lie in base .. base + 65535
        int firstX = 15;                  // the first button's left edge
        bool layoutCurrentGroup = true;   // lay out the current group (else the first)
        bool focusMainWindow = false;     // after a click, the focus goes to the main window
        // The background picture's first kStripWidth columns, as many rows as the strip
        // is high, stretched over the strip's width (else unscaled from the corner).
        bool stretchBackground = false;
        bool highlightButtons = true;     // the highlighted button type (else the push type)
        int buttonTop = -1;               // the buttons' top edge; -1 centres them in the height
        // The current group is served (its clicks, enable states and buttons) instead
        // of the first one; with no group chosen (SelectButtonGroup(nullptr)) none is.
        bool serveCurrentGroup = false;
        bool backgroundPicture = true;    // "toolbar_background.bmp" is shown (else plain grey)
    };
    using CommandHandler = std::function<int(int commandId)>;
    static constexpr int kButton = 28;
    static constexpr int kStep = 33;
    static constexpr int kStripWidth = 1800;  // the width of the shipped background pictures

    // `folder`: where the pictures and "toolbar_background.bmp" are, with the trailing
    // slash; a button's picture named by an absolute path is taken from there.
    ImageButtonToolbar(QString folder, const Config& config, QWidget* parent = nullptr);
    ~ImageButtonToolbar() override;

    // True; appends a group unless the owner has one, and makes it the current group.
    bool AddButtonGroup(const void* owner, CommandHandler handler);
    bool HasButtonGroup(const void* owner) const;
    // Makes the owner's group the current one and lays it out; no group for an owner
    // that has none. False then.
    bool SelectButtonGroup(const void* owner);
    // Forgets the owner's group and its buttons (the owner is going away).
    void RemoveButtonGroup(const void* owner);
    // False without a current group or when the group has the id already.
    bool AddButton(int commandId, const QString& imageFile, const QString& tooltip, bool enabled, bool visible = true);
    // Buttons of the first (served) group only; false while the button is not made.
    bool EnableButton(int commandId, bool enabled);
    // Makes the buttons not made yet, then lays them out.
    void CreateButtons();
    // What a click with the low 16 bits of `commandId` does: the owner's result, or 0
    // when the first group holds no such button.
    int Click(int commandId);
    // The button of a command of the first (served) group; null when there is none.
    QAbstractButton* Button(int commandId) const;
    // The button of a command in any group, the first group's first; null when none.
    QAbstractButton* AnyButton(int commandId) const;
    const QImage& BackgroundPicture() const { return m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Places the buttons for the strip's present size; a strip resized while hidden
    // gets no resize event and calls it itself.
    void Layout();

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

    Group* ServedGroup();
    const Group* ServedGroup() const;
    const Entry* FindEntry(int commandId) const;

    QString m_folder;
    Config m_config;
    std::vector<Group> m_groups;
    size_t m_current = 0;
    QImage m_background;
};
