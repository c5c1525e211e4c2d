#pragma once
// The settings page the controller plug-in serves under interface id 0x1001 is made
// on the first query, with the main panel whose controllers the page edits, and
// dropped when the plug-in is released. A factory installed here makes it in place
// of the plug-in's own controller page (a host that brings its own page, or a test).

#include <functional>
#include <memory>

class CMasterControlBoardManPanel;
class ISettingBase;

using SettingPageFactory = std::function<std::shared_ptr<ISettingBase>(CMasterControlBoardManPanel& panel)>;

void SetSettingPageFactory(SettingPageFactory factory);
const SettingPageFactory& CurrentSettingPageFactory();
