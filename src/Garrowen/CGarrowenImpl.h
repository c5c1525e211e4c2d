#pragma once
// The hub designer's plug-in object: the designers' plug-in object over its document
// panel and toolbar. Run on its own, the panel fills a modal dialog of 900 x 700
// titled as the panel's document.

#include "Garrowen/CHubDesignDlg.h"
#include "Garrowen/CHubDesignToolbarDlg.h"
#include "Garrowen/GarrowenIds.h"
#include "common/widgets/DesignerPlugin.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace garrowen {

class CGarrowenImpl final : public DesignerPlugin<CGarrowenImpl, CHubDesignDlg, CHubDesignToolbarDlg> {
public:
    using PanelFactory = std::function<std::unique_ptr<CHubDesignDlg>(CHubDesignToolbarDlg*)>;
    static constexpr const char* kClsid = kGarrowenClsid;
    static constexpr QSize kModalSize{900, 700};

    // `makePanel` replaces the panel's construction (tests give it scripted prompts).
    explicit CGarrowenImpl(PanelFactory makePanel = {}) : m_makePanel(std::move(makePanel)) {}

private:
    friend DesignerPlugin;
    ~CGarrowenImpl() = default;

    std::unique_ptr<CHubDesignDlg> MakePanel(CHubDesignToolbarDlg* toolbar)
    {
        return m_makePanel ? m_makePanel(toolbar) : std::make_unique<CHubDesignDlg>(toolbar);
    }
    QString ModalTitle() { return QString::fromWCharArray(EnsurePanel().GetTitle()); }

    PanelFactory m_makePanel;
};

}  // namespace garrowen
