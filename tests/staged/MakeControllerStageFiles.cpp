// Writes what the staged controller manager shows with the simulated sending card
// (its --simulated-card) into the staged program folder given as the argument:
//
//   SimulatedScreen/SimulatedScreen.PDT   the driver file of the simulated screen: one
//                                         large screen of four boxes behind port 0 and
//                                         one of three behind port 1, as many as the
//                                         simulated card has receiving cards there
//   userdata/DeviceAssDriverSetting.xml   the simulated card runs with that driver file,
//                                         named relative to the program folder (other
//                                         cards' entries are kept)
//   Modules/Halvern/*.bmp, *.png          the box grid's status pictures, the status
//                                         bar's count pictures and the panel's icons
//
// Usage: make_controller_stage_files STAGED_CONTROLLER_FOLDER

#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/AtomicFile.h"
#include "support/DesignFiles/PdtBuilder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using designfiles::PdtBox;
using designfiles::PdtFile;

// A line board's large screen of `count` boxes of 128 x 128 in a row, chained by
// their line ids from `firstLine` on, each of the box design whose identity text
// is `design` (a box is of the design whose text its own text equals).
void FillScreen(designfiles::PdtScreen& screen, const std::string& prefix, int count, int firstId, int firstLine,
                const std::string& design)
{
    screen.boxes.clear();
    for (int i = 0; i < count; ++i) {
        PdtBox box;
        box.name = prefix + std::to_string(i + 1);
        box.boxId = firstId + i;
        box.inLineId = i == 0 ? 0 : firstLine + i - 1;
        box.outLineId = i + 1 == count ? 0 : firstLine + i;
        box.geometry = {static_cast<uint16_t>(128 * i), 0, 128, 128};
        box.boxText = design;
        screen.boxes.push_back(box);
    }
    screen.xywh = {0, 0, 128 * count, 128};
}

PdtFile SimulatedScreen()
{
    PdtFile file = designfiles::SamplePdt();
    file.screenName = "Simulated screen";
    file.totalWidth = 128 * sim::kStandInCardsPort0;
    file.totalHeight = 256;
    const std::string& design = file.boxDesigns.front().identity;
    FillScreen(file.lineBoards[0].screens[0], "P0-", sim::kStandInCardsPort0, 1, 20, design);
    file.lineBoards[0].screens[0].name = "Port 0 screen";
    FillScreen(file.lineBoards[1].screens[0], "P1-", sim::kStandInCardsPort1, 1 + sim::kStandInCardsPort0, 40, design);
    file.lineBoards[1].screens[0].xywh[1] = 128;
    file.lineBoards[1].screens[0].name = "Port 1 screen";
    return file;
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::string message;
    if (!platform::WriteFileAtomically(file.string(), bytes, &message)) {
        std::fprintf(stderr, "make_controller_stage_files: %s: %s\n", file.string().c_str(), message.c_str());
        return false;
    }
    return true;
}

bool WriteImage(const std::filesystem::path& file, const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        std::fprintf(stderr, "make_controller_stage_files: cannot encode %s\n", file.string().c_str());
        return false;
    }
    return WriteBytes(file, bytes.toStdString());
}

// A 16 x 16 status picture: a filled rounded square of `fill` on the grid's white,
// with a darker rim.
QImage StatusPicture(QColor fill)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(150));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    return image;
}

// An icon of `size`: a box of `fill` on `background` with a light frame.
QImage Icon(QSize size, QColor fill, QColor background)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(fill.lighter(140), 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 3, 3);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_controller_stage_files STAGED_CONTROLLER_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    bool ok = true;

    const std::filesystem::path driver = folder / "SimulatedScreen" / "SimulatedScreen.PDT";
    ok = WriteBytes(driver, designfiles::BuildPdt(SimulatedScreen()).bytes) && ok;

    const std::shared_ptr<sim::SimulatedUsbBus> bus = sim::MakeStandInBus();
    DeviceDriverAssociationFile::DeviceId id{};
    const sim::DeviceId cardId = bus->Card(0).Id();
    std::copy(cardId.begin(), cardId.end(), id.begin());
    // The shipped file (the user's first copy) names the driver relative to the program
    // folder, so that a copied, packaged or installed folder shows the screen.
    std::error_code error;
    std::filesystem::create_directories(folder / "userdata", error);
    DeviceDriverAssociationFile associations(folder / "userdata" / "DeviceAssDriverSetting.xml");
    if (!associations.SetDeviceDriverAssociation(id, std::filesystem::relative(driver, folder).wstring(), true)) {
        std::fprintf(stderr, "make_controller_stage_files: cannot write the driver association\n");
        ok = false;
    }

    const std::filesystem::path module = folder / "Modules" / "Halvern";
    // A status of 0 is "not yet", 1 "failed" and 2 "done" (sent and verified, or saved).
    const QColor off(170, 170, 170), done(40, 170, 60), failed(220, 50, 40), saved(60, 120, 210);
    const struct {
        const char* name;
        QColor colour;
    } pictures[] = {{"disconnected.bmp", off}, {"connected.bmp", done}, {"sdram_0.bmp", off},
                    {"sdram_1.bmp", failed},   {"sdram_2.bmp", done},   {"flash_0.bmp", off},
                    {"flash_1.bmp", failed},   {"flash_2.bmp", saved}};
    for (const auto& picture : pictures)
        ok = WriteImage(module / picture.name, StatusPicture(picture.colour), "BMP") && ok;
    const QColor bar(200, 200, 200), panel(68, 68, 68);
    ok = WriteImage(module / "box_conn_info.png", Icon({18, 16}, done, bar), "PNG") && ok;
    ok = WriteImage(module / "box_disconn_info.png", Icon({18, 16}, off.darker(120), bar), "PNG") && ok;
    ok = WriteImage(module / "box_diagnose_info.png", Icon({18, 16}, failed, bar), "PNG") && ok;
    ok = WriteImage(module / "device_icon.png", Icon({32, 24}, QColor(70, 130, 200), QColor(85, 85, 85)), "PNG") && ok;
    ok = WriteImage(module / "global_control_icon.png", Icon({64, 64}, QColor(70, 130, 200), panel), "PNG") && ok;
    ok = WriteImage(module / "detect_icon.png", Icon({48, 48}, QColor(90, 90, 90), panel), "PNG") && ok;
    return ok ? 0 : 1;
}
