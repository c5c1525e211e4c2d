/*
 * Assembles a complete tesmara::ModuleDocument in memory, so a test can start from a filled design
 * without loading a file. SampleModule fills the module info and socket first, then the LED
 * variants and lamps, and calls BuildCells only once those are in place. The walk is written
 * straight into the layout's groups instead of being walked through a model, and the background
 * comes last. PngBytes supplies the encoded pictures for lamps, cell and background.
 */
#pragma once
// Module designs for the tests: a module of the given size with a finished walk
// (one group, one row per module row, the points of a row left to right), three
// LEDs per cell, lamps with real PNG pictures and a PNG background.

#include "Tesmara/document/ModuleDocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <string>

namespace tesmaratest {

// The QBuffer writes through to data, so the encoded bytes are there as soon as save returns;
// nothing is written to disk.
inline std::string PngBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string conversion would stop.
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

// Needs at least one column and one row, since cells[0] is marked below; lamps may be 0.
inline tesmara::ModuleDocument SampleModule(uint16_t columns, uint16_t rows, int lamps)
{
    using namespace tesmara;
    ModuleDocument doc;
    doc.info.pins = 16;
    doc.info.scans = 4;
    doc.info.width = columns;
    doc.info.height = rows;
    doc.info.SetName(L"P10RGB-outdoor");
    doc.info.driverChip = {L"MBI5124", 1, 0, 0x0E};
    doc.info.scanChip = {L"74HC138", 0, 1, 0x30};
    doc.info.defined = true;
    doc.socket.Setup(16, 4);
    const uint8_t codes[] = {0x0F, 0x10, 0x2F, 0x3F, 0x40, 0x41, 0x0F, 0x0F};
    // AssignSignal takes no pin, so each pin is selected first. Pins 0, 6 and 7 share code 0x0F,
    // and pins 8 to 15 are given no signal here.
    for (int pin = 0; pin < 8; ++pin) {
        doc.socket.Select(pin);
        doc.socket.AssignSignal(SocketPins::kFirstSignalCommand + SocketPins::SignalCodeToIndex(codes[pin]));
    }
    ModuleLayoutData& layout = doc.layout;
    for (int v = 0; v < 4; ++v)
        for (uint16_t colour = 0; colour < 3; ++colour) {
            CellLed led;
            led.lampWidth = 30;
            led.lampHeight = 30;
            led.width = 16;
            led.height = 16;
            led.indexInCell = colour;
            led.colour = colour;
            // The three colours stand side by side at x = 4, 24 and 44, each 16 wide, so they
            // don't overlap; each variant sits 8 lower than the one before.
            led.x = static_cast<uint16_t>(4 + 20 * colour);
            led.y = static_cast<uint16_t>(8 * v);
            // The test for zero avoids a modulo by zero. With two lamps the colours 0, 1 and 2 use
            // lamps 0, 1 and 0.
            led.lampId = static_cast<uint16_t>(lamps > 0 ? colour % lamps : 0);
            led.decompositionTag = colour;
            layout.variants[static_cast<size_t>(v)].push_back(led);
        }
    // Hues are 36 apart, so lamp 9 gets 324; ten lamps is the most that stays below Qt's hue limit
    // of 360.
    for (int i = 0; i < lamps; ++i)
        layout.lamps.push_back({1, static_cast<uint16_t>(i), L"lamp" + std::to_wstring(i) + L".png",
                                PngBytes(24, 24, QColor::fromHsv(36 * i, 255, 255))});
    layout.cellPicture = {0, ModuleLayoutData::kNoLamp, L"cell.png", PngBytes(64, 64, Qt::darkGray)};
    layout.decomposition = {1, 2, 3};
    layout.BuildCells(columns, rows);
    layout.cells[0].inWorkArea = 1;
    layout.cells[0].selected = 1;
    layout.walkFinished = true;
    ExecPointGroup group;
    group.pointsPerRow = columns;
    group.index = 0;
    // The product is cut to 16 bits, so columns times rows must stay below 65536; 64 x 64 gives
    // 4096.
    group.pointsPerGroup = static_cast<uint16_t>(columns * rows);
    group.flag = 1;
    for (uint16_t r = 0; r < rows; ++r) {
        ExecPointRow row;
        row.value = static_cast<uint16_t>(r + 1);
        for (uint16_t c = 0; c < columns; ++c) {
            ExecPoint p;
            p.column = static_cast<int16_t>(c);
            p.row = static_cast<int16_t>(r);
            // Colours run in diagonals: column 2 of row 1 gives 3 % 3 = 0. The channel below
            // repeats every four rows instead.
            p.colour = static_cast<int16_t>((c + r) % 3);
            p.decomposition = uint32_t{c} * 7 + r;
            p.channel = static_cast<uint16_t>(r % 4);
            p.variant = ModuleLayoutData::VariantAt(c, r);
            p.positionInRow = c;
            p.group = 0;
            p.rowValue = row.value;
            row.points.push_back(p);
        }
        group.rows.push_back(std::move(row));
    }
    layout.groups.push_back(std::move(group));
    doc.background.SetModuleSize(columns, rows);
    QString error;
    doc.background.SetPicture(L"module_bkground.png", PngBytes(32, 16, QColor(10, 200, 30)), 0, &error);
    doc.background.MoveMarker(1, 8, 12);
    return doc;
}

}  // namespace tesmaratest
