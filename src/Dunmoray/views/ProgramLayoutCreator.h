#pragma once
// Two conveniences of the editor that create several objects in one step:
//  - quick layouts: a new programme already divided into one, two or four programme
//    windows that tile its screen (a screen selected), or such a tiling added to the
//    selected programme;
//  - files by kind: each dropped or chosen file becomes an item of the kind its
//    extension names, in the programme window selected in the tree; then each new
//    item is set up on its quick page in turn.
//
// Layouts, W and H the screen's size, integer divisions, windows in this order:
//   0  one window W x H at the window defaults' position
//   1  (0, 0, W/2, H) (W/2, 0, W/2, H)                        vertical cut
//   2  (0, 0, W, H/2) (0, H/2, W, H/2)                        horizontal cut
//   3  (0, 0, W/2, H/2) (0, H/2, W/2, H/2) (W/2, 0, W/2, H/2) (W/2, H/2, W/2, H/2)

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/editor/FileKindClassifier.h"
#include "Dunmoray/editor/ItemAdder.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dunmoray {

struct LayoutWindow {
    std::optional<POINT> position;  // none: the window defaults' position
    int width = 0;
    int height = 0;
};

class ProgramLayoutCreator {
public:
    // The multi-selection open-file dialog: the chosen paths (none when cancelled).
    using OpenFilesDialog = std::function<std::vector<std::wstring>(const QString& filter)>;

    explicit ProgramLayoutCreator(EditorContext& context, OpenFilesDialog dialog = {});

    // The windows of a layout (0 to 3) on a screen of that size; none for another.
    static std::vector<LayoutWindow> LayoutWindows(int layout, int width, int height);
    // Commands 10045 to 10048: non-zero when objects were created.
    int AddProgramWithLayout(int layout);
    // A file dropped on the explorer view; always 0. Its items wait to be set up.
    int OnFileDropped(const std::wstring& path);
    // The items of the files dropped since the last call, each on its quick page in
    // turn: the owner calls it once the drop is over.
    void SetUpDropped();
    // Command 10005: the open-file dialog over every kind; each chosen file is added as
    // a dropped one and the new items are set up at once. Answers the number of items
    // added.
    int AddFilesDialog();
    // The dialog's filter: all files, then the five kinds.
    QString DialogFilter() const;

private:
    bool AddWindows(ProgramEntry& program, const std::vector<LayoutWindow>& windows);

    EditorContext& m_context;
    OpenFilesDialog m_dialog;
    FileKindClassifier m_kinds;
    ItemAdder m_dropped;
};

}  // namespace dunmoray
