#pragma once
// The intelligent-setting wizard's work on the module designer's layout page: its
// step five, where the first pass of the wizard's module is walked on the hardware,
// and the module files it leaves in the user's "temp/" (WizardFiles.h) for the
// wizard's later steps.
//
// Step five: the record's module becomes the design (through the panel), the layout
// page runs modally in a maximised dialog of its own, and its "Finish" (which generates the
// walk) closes it. A split module's walk then covers both halves, built from the
// doubled templates the walk left in the record; a virtual-pixel module's walk is
// moved onto the doubled grid of its decomposition. The module's socket is the one
// of the socket file the wizard names (a file that cannot be read cancels the step),
// else the wizard's own. The socket file "zv2Module.mjk"
// and the module file "zv2Module.MDR" are written, and the record takes the module's
// final size and points per group and per scan.

#include <QString>

#include <functional>

class QDialog;
class QScrollArea;
class QWidget;

namespace tesmara {

class CLedLayoutCtrl;
struct ModuleDocument;
struct ModuleParameterRecord;
struct ModuleRange;
struct ModuleSettingRecord;
class SocketPins;

class WizardLayoutStep {
public:
    struct Panel {
        // The record's module as the design on the socket given (none: the wizard's
        // own), shown on the layout page.
        std::function<void(const ModuleParameterRecord&, const SocketPins*)> takeModule;
        std::function<int(QDialog&)> run;      // runs a dialog modally
        std::function<bool()> designComplete;  // a design whose socket is complete
    };

    // `layoutArea`: the panel's scroll area that holds the layout page; the step
    // borrows the page from it while it runs.
    WizardLayoutStep(ModuleDocument& doc, CLedLayoutCtrl& view, QScrollArea& layoutArea, QWidget* parent,
                     Panel panel);

    // Step five for `module`: 0, or -1 when the step was cancelled, the walk could not
    // be built or a file not written.
    int Run(ModuleSettingRecord& module);
    // The walk was finished on the layout page: a running step five closes, accepted.
    void WalkFinished();

    // Writes to `path` the module driver file of a range of the module as a module of
    // its own: the range's size, its cells, and a walk whose points outside the chosen
    // cells are virtual. The design itself stays as it is. 0, or -1 when the design is
    // not complete, the range does not lie in the module or the file was not written.
    int WriteRangeModule(const QString& path, const ModuleRange& range) const;
    // The same to "zv2Module.MDR" in the user's "temp/".
    int WriteRangeModuleToTemp(const ModuleRange& range) const;

private:
    // Runs the layout page modally; the dialog's result.
    int RunLayoutPage();
    int WriteTempFiles() const;

    ModuleDocument& m_doc;
    CLedLayoutCtrl& m_view;
    QScrollArea& m_layoutArea;
    QWidget* m_parent;
    Panel m_panel;
    QDialog* m_running = nullptr;  // while step five runs
};

}  // namespace tesmara
