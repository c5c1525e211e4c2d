#pragma once
// The plug-in object of the physical-screen designer: the designers' plug-in object
// over its document panel and toolbar. The panel is no window itself: it makes its
// window when the design tool first shows it. Run on its own, the panel fills a
// modal dialog of 1024 x 768 titled as the designer.

#include "Renquist/ui/PhysicsScreenPanel.h"
#include "Renquist/ui/PhysicsScreenToolbar.h"
#include "common/widgets/DesignerPlugin.h"

#include <QSize>
#include <QString>

#include <memory>

namespace renquist {

class CRenquistImpl final : public DesignerPlugin<CRenquistImpl, PhysicsScreenPanel, PhysicsScreenToolbar> {
public:
    static constexpr const char* kClsid = "5C7AD3F1-4756-46b0-9A49-E6F7A2D4C26C";
    static constexpr QSize kModalSize{1024, 768};

    // The toolbar, made when missing.
    PhysicsScreenToolbar* Toolbar() { return &EnsureToolbar(); }

private:
    friend DesignerPlugin;
    ~CRenquistImpl() = default;

    // The panel registers its buttons with the toolbar it is made with.
    std::unique_ptr<PhysicsScreenPanel> MakePanel(PhysicsScreenToolbar*)
    {
        return std::make_unique<PhysicsScreenPanel>(&EnsureToolbar());
    }
    static QString ModalTitle() { return QStringLiteral("工程大屏设计"); }
};

}  // namespace renquist
