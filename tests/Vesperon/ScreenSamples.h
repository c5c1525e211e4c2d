#pragma once
// Box designs and screens for the large-screen designer's tests: a design carries a
// value in every field the large-screen file stores, so a field that a writer or a
// reader drops or swaps shows.

#include "Vesperon/model/LargeScreenInfo.h"
#include "Vesperon/model/LargeScreenModel.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vesperontest {

inline design::Block BlockOf(std::vector<uint8_t> bytes)
{
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// A design of `width` x `height` pixels with its connectors at c1 and c2; `seed`
// varies every other value and names the design key.
inline design::BoxDesignRecord SampleDesign(int width, int height, vesperon::ConnectorPoint c1,
                                            vesperon::ConnectorPoint c2, int seed)
{
    design::BoxDesignRecord d;
    d.lParam1 = 3;
    d.lParam2 = 1;
    d.lParam3 = 700 + seed;
    d.pSDRAMTemplateData = BlockOf({1, 2, 3, static_cast<uint8_t>(seed)});
    d.usRegisterCount = 17;
    for (size_t i = 0; i < d.ulRegisterTable.size(); ++i)
        d.ulRegisterTable[i] = static_cast<uint32_t>(i * 7 + seed);
    design::PointVerifyRecord pv;
    pv.lParam1 = 11;
    pv.lParam2 = 22;
    pv.lParam3 = 33;
    pv.byBlockA[0] = 'A';
    pv.byBlockB[63] = 'B';
    d.lstPointVerify = {pv};
    d.fParamValue = 1.25f;
    d.byParamBlock[0] = 0x5A;
    d.byParamBlock[8191] = static_cast<uint8_t>(seed);
    d.mcb.strName = L"TQXA5-V1.1";
    d.mcb.sParam1 = 1280;
    d.mcb.sParam2 = 2048;
    d.mcb.lParam3 = 1310720;
    d.mcb.sParam4 = 24;
    d.mcb.usSocketCount = 2;
    d.mcb.lstSockets = {{L"GN", 1073741824u}, {L"FE", 100000000u}};
    d.sParam4 = 1;
    d.sParam5 = 2;
    d.sParam6 = 3;
    d.sParam7 = 4;
    d.sParam8 = 5;
    d.wszName = design::ToNameBuffer(L"箱体" + std::to_wstring(seed));
    design::HUBRecord hub;
    hub.usPlnnCount = 2;
    hub.lstPlnn = {{1, 2, 3}, {4, 5, 6}};
    hub.sParam1 = 9;
    hub.lParam2 = 10;
    hub.lParam3 = 1;  // the modules give module rectangles
    for (int m = 0; m < 2; ++m) {
        design::ModuleDataRecord mod;
        mod.strName = L"M" + std::to_wstring(m);
        mod.sParam1 = static_cast<int16_t>(width / 2);  // width
        mod.sParam2 = static_cast<int16_t>(height);     // height
        mod.sParam3 = static_cast<int16_t>(m * width / 2);  // x
        mod.sParam4 = 0;                                // y
        mod.lParam5 = 5;
        mod.lstBytes = {7, 8, 9};
        mod.lParam12 = m + 1;  // module number
        mod.strText1 = L"t1";
        mod.strText2 = L"t2";
        mod.lstWords = {100, 200};
        mod.byExtra[5] = 0xEE;
        hub.lstModules.push_back(mod);
    }
    design::HUBRecord plainHub = hub;
    plainHub.lParam3 = 0;  // no module rectangles from this one
    d.lstHUBs = {hub, plainHub};
    design::ModuleLayoutRecord ml;
    ml.byHeader[0] = 'L';
    ml.lstExecPoints = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    design::LayoutRecord group;
    group.lParam1 = 1;
    group.lParam2 = 2;
    group.sParam3 = 3;
    group.sParam4 = 4;
    group.byParam5 = 1;
    group.byParam6 = 1;
    design::LEDRecord led;
    led.sParam1 = 42;
    led.byParam13 = 1;
    led.lParam15 = -7;
    group.lstLEDs = design::LEDRun(std::make_shared<const design::LEDList>(1, led), 0, 1);
    ml.lstLayouts = {group};
    ml.lstBitmaps = {{1, 2, BlockOf({0xAB}), L"pic.png"}};
    ml.bitmapA = {3, 4, BlockOf({}), L"a"};
    ml.bitmapB = {5, 6, nullptr, L""};
    d.lstModuleLayouts = {ml};
    d.bIsValue = false;
    d.pBlockData = BlockOf({0xCC, 0xDD});
    d.lParam9 = width;
    d.lParam10 = height;
    d.lParam11 = c1.x;
    d.lParam12 = c1.y;
    d.lParam13 = c2.x;
    d.lParam14 = c2.y;
    d.pExtraData = BlockOf({0x11});
    const std::string key = "KEY-" + std::to_string(seed);
    std::memcpy(d.byTrailer.data(), key.data(), key.size());
    return d;
}

inline vesperon::LargeScreenInfo SampleInfo()
{
    vesperon::LargeScreenInfo info;
    info.modelName = L"大厅A1";
    info.mcb.strName = L"TQXA5-V1.1";
    info.mcb.sParam1 = 1280;
    info.mcb.sParam2 = 2048;
    info.mcb.lParam3 = 1310720;
    info.mcb.sParam4 = 24;
    info.mcb.usSocketCount = 2;
    info.mcb.lstSockets = {{L"GN", 1073741824}, {L"GN", 1073741824}};
    return info;
}

}  // namespace vesperontest
