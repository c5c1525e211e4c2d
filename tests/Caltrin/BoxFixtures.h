/*
 * Builds the input of the box file tests: a complete document in memory, the fields of one
 * parameter block, and a scratch directory that is removed with its owner. SampleDocument takes
 * two modules from SampleModule, then patches in what sets them apart, so that plug, chain,
 * connection line and modules refer to one another by number. A change to one of these numbers has
 * to be made in all of them. TempFolder hands out paths below its directory, and its static Read
 * and Write move whole files as raw bytes.
 */
#pragma once
// A small box document: one HUB plug with a chain of two modules joined by one
// line, one module type, two board sockets, a colour outline and a picture standby
// background; and a temporary folder per test.

#include "Caltrin/file/DisplayParameterBlock.h"
#include "Caltrin/model/BoxDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace caltrin_test {

// A block as scheduling builds it: 60 Hz, refresh 240 (x2 by 2), gray 10 / 8,
// divider 10, duty 4, clock delay code 2 (-16).
inline caltrin::DisplayParameterBlock::Fields ScheduledBlockFields()
{
    caltrin::DisplayParameterBlock::Fields f;
    f.frameRate = 60;
    f.refreshPerFrame = 2;
    f.variant = 0;
    f.refreshMode = 10;
    f.inputGrayLevel = 8;
    f.grayLevelCount = 10;
    f.scanCount = 16;
    f.designerValueA = 1;
    f.unitCount = 40;
    f.scanClockDivider = 10;
    f.dutyNumerator = 4;
    f.clockDelayCode = 2;
    // Only the first four rows are reversed; the list stays a permutation of 0 to 15, one entry
    // for each of the 16 scans in scanCount.
    f.scanOrder = {3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    f.sequence = {0x0000010F};
    return f;
}

// Modules from two calls differ in number and x alone. They share one identity, which is why a
// single module type serves both.
inline caltrin::PlacedModuleRecord SampleModule(int32_t number, int16_t x)
{
    caltrin::PlacedModuleRecord m;
    m.name = L"P10-R";
    m.width = 32;
    m.height = 16;
    m.x = x;
    m.y = 3;
    m.socketChecksum = 77;
    m.valueG = 1;
    m.valueJ = 2;
    m.inX = 120;
    m.inY = 8;
    m.outX = 8;
    m.outY = 8;
    m.number = number;
    m.valueB = 3;
    m.valueF = 4;
    m.text1 = L"drv";
    m.valueI = 5;
    m.text2 = L"";
    m.execOrder = {16, 16};
    m.mode1 = 1;
    m.mode2 = 2;
    m.mode3 = 3;
    m.identity[0] = '{';
    m.identity[1] = 'M';
    m.socketPins = {9, 8, 7};
    return m;
}

inline caltrin::BoxDocument SampleDocument()
{
    caltrin::BoxDocument doc;
    doc.versions = {1, 6, 8};
    doc.header.boxLock = 1;
    doc.header.boxName = L"Cabinet";
    doc.header.board.name = L"RCV-1";
    doc.header.board.maxWidth = 512;
    doc.header.board.maxHeight = 256;
    doc.header.board.maxPixelCounts = 131072;
    doc.header.board.pixelColorbits = 24;
    doc.header.board.sockets = {{L"J1", 115200}, {L"J2", 9600}};
    caltrin::BoxLayout& l = doc.layout;
    caltrin::HubPlugEntry hub;
    hub.valueA = 5;
    hub.plugNumber = 1;
    hub.plugValue = 9;
    hub.firstModule = 1;
    hub.pins = {{0x12, 0x34, -5}};
    // The chain holds module numbers, not indices, and starts with firstModule.
    hub.chain = {1, 2};
    l.HubPlugs().push_back(hub);
    // The second module starts at x = 32, the width of the first, so the two stand edge to edge.
    caltrin::PlacedModuleRecord a = SampleModule(1, 0), b = SampleModule(2, 32);
    a.hubPlug = 1;
    a.lineStarting = 1;
    b.lineEnding = 1;
    b.lineIn = 1;
    l.Modules() = {a, b};
    caltrin::ConnectionLineRecord line;
    line.number = 1;
    line.startModule = 1;
    line.endModule = 2;
    line.points = {{2.5, 3.25}, {40.0, 3.25}};
    l.Lines().push_back(line);
    caltrin::ModuleTypeRecord type;
    // The identity bytes tie a type to its modules, so they are copied from a placed module
    // instead of being typed again.
    type.identity = a.identity;
    caltrin::LayoutRecord layout;
    layout.third = 7;
    layout.fourth = 8;
    layout.fifth = true;
    caltrin::LedRecord led;
    led.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    led.flag1 = true;
    led.flag3 = true;
    led.last = 0x01020304;
    layout.leds = {led};
    type.layouts = {layout};
    type.execPoints = {{1, 2, 3, 400000, 5, 6, 7, 8, 9}};
    type.pictures = {{1, 2, L"lamp.bmp", {'B', 'M', 1}}};
    type.picture1 = {0, 65, L"cell.bmp", {'B', 'M'}};
    // A picture with a name but no bytes covers the zero-length case.
    type.picture2 = {0, 255, L"bg.bmp", {}};
    l.ModuleTypes() = {type};
    l.NextLineNumber() = 2;
    l.NextModuleNumber() = 3;
    doc.outline.colour = 0x00FF8000;
    doc.standby.colourMode = false;
    doc.standby.picture = {'P', 'N', 'G'};
    doc.socket = {640, 480, 10, 20, 30, 40, {'S', 'K'}};
    doc.parameters.efficiency = 0.75f;
    doc.parameters.block[0] = 0xAB;
    // 8191 is the last index of the 8192-byte block; marking both ends makes a shifted or
    // shortened block visible.
    doc.parameters.block[8191] = 0xCD;
    doc.trailer[0] = '{';
    doc.trailer[1] = '1';
    doc.trailer[2] = '}';
    return doc;
}

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "caltrin-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        // With an error code the removal reports a failure there instead of throwing a
        // filesystem_error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed before Write returns.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace caltrin_test
