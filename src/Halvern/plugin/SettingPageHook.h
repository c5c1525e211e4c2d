#pragma once
// The settings page the controller plug-in serves under interface id 0x1001 comes
// from the page's own source: it installs the factory here, and the plug-in object
// makes the page with it on the first query (with the main panel, whose tabs and
// association file the page edits) and drops it when the plug-in is released.
// Without a factory the plug-in serves no page.

#include <functional>
#include <memory>

class CMasterControlBoardManPanel;
class ISettingBase;

using SettingPageFactory = std::function<std::shared_ptr<ISettingBase>(CMasterControlBoardManPanel& panel)>;

void SetSettingPageFactory(SettingPageFactory factory);
const SettingPageFactory& CurrentSettingPageFactory();
