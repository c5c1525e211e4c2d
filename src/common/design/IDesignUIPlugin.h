#pragma once
// The document panel and the toolbar that every designer plug-in of the design tool
// offers to the tool's main frame. Separately built modules share these tables, so
// the order of the operations is the contract: never reorder, insert or remove one.
//
// A designer plug-in answers QueryInterface with
//   IID_DESIGN_UI_PLUGIN  its panel, only while the panel's window exists (made by
//                         IBaseUIPlugin::Create); otherwise null and false;
//   IID_NOTIFY_SINK       the same panel object as notification sink, created
//                         without a window when missing;
//   IID_DESIGN_TOOLBAR    its toolbar, created on the first query.
// Panel and toolbar belong to the plug-in object: GetStatus and Release answer 0.
//
// The design tool's frame (src/outside/AppFrame, DesignFrameWindow) takes every loaded
// user-interface plug-in that answers IID_DESIGN_TOOLBAR for a designer: it has the
// host create the plug-in's window in a tab of its own, then asks for the panel, and
// creates the toolbar in the strip above the tabs. A designer's registry entry may
// name its documents as a file dialog filter (<Documents>驱动文件 (*.MDR)</Documents>):
// the frame then asks for the file itself and calls Open with its path, so the file
// joins the recent files; without it the frame calls Open(null). After notification 6
// the frame reads GetTitle and IsDocumentOpen of every panel again. Closing a tab, and
// closing the application, send notification 5 to the panel of each document: the
// panel offers a modified document for saving (Yes / No / Cancel) and then holds no
// document, or answers DESIGN_CLOSE_KEPT when the user keeps it, and the frame stops
// closing there. Notification 8 sent to the frame goes to the current panel. A panel
// that has written its document to a file sends notification 9 with the file's path:
// the file joins the frame's recent files.

#include "common/PluginInterfaces.h"
#include "platform/Types.h"

constexpr int32_t IID_DESIGN_UI_PLUGIN = 0x8000001;
constexpr int32_t IID_DESIGN_TOOLBAR = 0x8000002;

// Notifications between the frame and the panels.
constexpr int DESIGN_NOTIFY_APP_CLOSING = 5;     // frame to a panel: its document closes
                                                 // (its tab or the application); 0 closed,
constexpr int DESIGN_CLOSE_KEPT = 1;             // or this: the user keeps the document
constexpr int DESIGN_NOTIFY_PANEL_CHANGED = 6;   // panel to the frame's main plug-in:
                                                 // read title and modified state again
constexpr int DESIGN_NOTIFY_EXPORT_FILE = 8;     // another plug-in asks a panel to write its
                                                 // design to a file (the send chain)
constexpr int DESIGN_NOTIFY_DOCUMENT_SAVED = 9;  // panel to the frame's main plug-in: (the
                                                 // panel's IDesignUIPlugin*, wide path) of the
                                                 // file its document was just written to
constexpr int DESIGN_NOTIFY_BOX_FILE_SAVED = 16;  // to the large-screen designer: (0, wide path)
                                                 // of a box file the box designer saved

class IDesignUIPlugin : public INotifySink {
public:
    // 0 GetStatus, 1 Release, 2 OnNotify (INotifySink)
    /*  3 */ virtual int New() = 0;                       // 0 done, -1 refused or cancelled
    /*  4 */ virtual int Open(const wchar_t* path) = 0;   // null: the panel asks for the file
    /*  5 */ virtual int Save() = 0;                      // asks for a path when it has none
    /*  6 */ virtual int SaveAs() = 0;
    /*  7 */ virtual int SaveCurrent() = 0;               // used by the close and replace questions
    /*  8 */ virtual int ZoomIn() = 0;
    /*  9 */ virtual int ZoomOut() = 0;
    /* 10 */ virtual int StepBack() = 0;                  // no work in most panels: 0
    /* 11 */ virtual int Scroll(int delta) = 0;           // mouse wheel; negative scrolls down
    /* 12 */ virtual int CancelMode() = 0;                // no work in most panels: 0
    /* 13 */ virtual int KeyDown(int key) = 0;            // no work in most panels: 0
    // The document's title for the frame's tab; owned by the panel, valid until the
    // next call; null when there is none.
    /* 14 */ virtual const wchar_t* GetTitle() = 0;
    // True while the document has unsaved changes.
    /* 15 */ virtual bool IsDocumentOpen() = 0;

protected:
    ~IDesignUIPlugin() = default;
};

// Named as the frame's interface has always been spelt.
class IToobarInterface : public INotifySink {
public:
    // 0 GetStatus, 1 Release, 2 OnNotify (INotifySink; toolbars ignore notifications)
    // Creates the toolbar window in `parent` when missing, shows its buttons and moves
    // it to the rectangle; 0, or -1 when parent is null.
    /* 3 */ virtual int Create(HWND parent, int x, int y, int cx, int cy) = 0;
    /* 4 */ virtual int Move(int x, int y, int cx, int cy, bool repaint) = 0;
    /* 5 */ virtual int Hide() = 0;
    /* 6 */ virtual bool IsVisible() = 0;

protected:
    ~IToobarInterface() = default;
};

// The designers' toolbars keep no status, need no release and ignore notifications:
// they implement only the four window calls.
class DesignToolbar : public IToobarInterface {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }

protected:
    ~DesignToolbar() = default;
};
