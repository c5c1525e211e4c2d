// Every picture the design tool's plug-ins load by name (toolbar buttons, strip
// backgrounds, canvas and page pictures, the installed lamps) is in the design
// program folder as shipped and as staged: it decodes at its size and shows its
// glyph's colour at a known pixel.

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPoint>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of a picture table: the builders below fill these rows and ExpectShipped tests each one
// against a file on disk. A new picture needs only a new row, since no other code has to know of
// it.
struct Picture {
    // Joined to the root folder with a slash, so it starts without one. Its case must match the
    // file's where the file system tells case apart: ToolbarDel.png stands beside
    // toolbar_drawline.png.
    std::string file;  // below the program folder
    QSize size;
    // Counted from 0 at the top left corner, so it must stay below the size: the last pixel of a
    // 22 x 22 face is 21,21.
    QPoint at;
    // Compared exactly, alpha included. The three-number QColor is opaque, so a see-through or
    // smoothed pixel does not match; the point has to lie on a solid part of the picture.
    QColor colour;
};

// Colours shared by several tables; changing one changes what is expected of every row that names
// it.
const QColor kLight(230, 230, 230);
const QColor kYellow(255, 215, 0);
const QColor kStripTop(150, 150, 150);

std::vector<Picture> BoxDesignerPictures()
{
    const QSize face(22, 22);
    return {
        {"Modules/Caltrin/toolbar_addmodulecell.png", face, {15, 15}, QColor(60, 200, 60)},
        {"Modules/Caltrin/toolbar_autoaddmodule.png", face, {10, 15}, kYellow},
        {"Modules/Caltrin/toolbar_drawline.png", face, {10, 11}, kYellow},
        {"Modules/Caltrin/toolbar_showinfo.png", face, {10, 7}, kYellow},
        {"Modules/Caltrin/toolbar_socketdesign.png", face, {5, 8}, QColor(200, 170, 60)},
        {"Modules/Caltrin/toolbar_boxshape.png", face, {4, 10}, kLight},
        {"Modules/Caltrin/toolbar_taskstatusimage.png", face, {13, 8}, kYellow},
        {"Modules/Caltrin/ToolbarDel.png", face, {10, 10}, QColor(210, 40, 40)},
        {"Modules/Caltrin/HUBAddressSelected.png", face, {10, 7}, kYellow},
        {"Modules/Caltrin/toolbar_background.bmp", {1800, 34}, {900, 0}, kStripTop},
        {"Modules/Caltrin/module_facade.bmp", {64, 32}, {3, 3}, QColor(210, 200, 170)},
        {"Modules/Caltrin/module_Figure.bmp", {256, 128}, {128, 64}, QColor(150, 30, 30)},
    };
}

// Builds 63 rows: 24 written out, 12 signal pictures and 27 decomposition pictures whose names are
// put together in loops.
std::vector<Picture> ModuleDesignerPictures()
{
    const QSize face(22, 22);
    // A std::string rather than a literal, because two literals cannot be joined with +.
    const std::string m = "Modules/Tesmara/";
    std::vector<Picture> list = {
        {m + "toolbaricon_socket.png", face, {3, 10}, kLight},
        {m + "toolbaricon_layout.png", face, {3, 3}, QColor(255, 60, 60)},
        {m + "toolbaricon_background.png", face, {10, 15}, QColor(60, 160, 60)},
        {m + "toolbaricon_clear.png", face, {10, 10}, QColor(220, 40, 40)},
        {m + "toolbaricon_area_all.png", face, {10, 10}, QColor(200, 200, 60)},
        {m + "toolbaricon_area_clear.png", face, {4, 10}, QColor(200, 200, 60)},
        {m + "toolbaricon_area_add.png", face, {10, 6}, QColor(200, 200, 60)},
        {m + "toolbaricon_area_remove.png", face, {8, 10}, QColor(200, 200, 60)},
        {m + "toolbaricon_walk_hardware.png", face, {11, 11}, QColor(255, 60, 60)},
        {m + "toolbaricon_walk.png", face, {6, 11}, QColor(255, 60, 60)},
        {m + "toolbaricon_finish.png", face, {6, 10}, QColor(60, 200, 60)},
        {m + "toolbaricon_decompose.png", face, {5, 5}, QColor(230, 40, 40)},
        {m + "toolbaricon_view_red.png", face, {3, 3}, QColor(230, 40, 40)},
        {m + "toolbaricon_view_green.png", face, {3, 3}, QColor(40, 200, 40)},
        {m + "toolbaricon_view_blue.png", face, {3, 3}, QColor(50, 80, 230)},
        {m + "toolbaricon_ivp.png", face, {4, 11}, QColor(255, 60, 60)},
        {m + "toolbaricon_magnify.png", face, {10, 8}, QColor(240, 240, 240)},
        {m + "toolbaricon_zoolout.png", face, {8, 10}, QColor(240, 240, 240)},
        {m + "toolbaricon_repeat.png", face, {12, 4}, QColor(60, 200, 60)},
        {m + "toolbaricon_option.png", face, {10, 5}, QColor(200, 200, 60)},
        {m + "toolbar_background.bmp", {1800, 40}, {900, 0}, kStripTop},
        {m + "frame_background.bmp", {32, 32}, {0, 0}, QColor(200, 200, 200)},
        {m + "module_bkground.png", {64, 64}, {8, 0}, QColor(30, 30, 30)},
        {m + "none.png", {64, 64}, {16, 16}, QColor(235, 235, 235)},
    };
    // The socket canvas's signal pictures, one colour per signal.
    const QColor signal[] = {{0, 160, 255},  {255, 80, 80}, {255, 160, 0}, {255, 220, 0},
                             {80, 200, 80},  {60, 170, 60}, {40, 140, 40}, {20, 110, 20},
                             {200, 80, 220}, {160, 60, 190}, {120, 40, 160}, {180, 180, 180}};
    // The index is both the file's number and the place in the colour array: i = 3 gives
    // socket_frame_background_3.bmp with 255,220,0. The bound of 12 is written by hand and must
    // change together with the array.
    for (int i = 0; i < 12; ++i)
        list.push_back({m + "socket_frame_background_" + std::to_string(i) + ".bmp", face, {11, 11}, signal[i]});
    // The decomposition pictures: a 2 x 2 block of a cell's variants, the first
    // variant a mode shows filled in the colour.
    const struct {
        const char* mode;
        // A 64 x 64 picture has quarters of 32 x 32, so their middles lie at 16 and 48 on each
        // axis; 48,16 is the upper right one.
        QPoint variant;  // the middle of its quarter
    } modes[] = {{"tu", {16, 16}}, {"lh", {16, 16}}, {"rh", {48, 16}}, {"lv", {16, 16}}, {"rv", {48, 16}},
                 {"x0", {16, 16}}, {"x1", {48, 16}}, {"x2", {16, 48}}, {"x3", {48, 48}}};
    const struct {
        const char* prefix;
        QColor colour;
    } colours[] = {{"r", {230, 40, 40}}, {"g", {40, 200, 40}}, {"b", {50, 80, 230}}};
    // Three colours by nine modes give 27 files. For example, "r" with "rh" gives r_rh.png,
    // expected to be 230,40,40 at 48,16.
    for (const auto& c : colours)
        for (const auto& mode : modes)
            list.push_back({m + c.prefix + "_" + mode.mode + ".png", {64, 64}, mode.variant, c.colour});
    return list;
}

// The folder is a parameter because two designers are held to the same table; a picture that is to
// differ between them needs a row of its own outside it.
std::vector<Picture> ScreenDesignerPictures(const std::string& folder)
{
    const QSize face(28, 28);
    const std::string m = "Modules/" + folder + "/";
    return {
        {m + "toolbar_manual.png", face, {13, 13}, kYellow},
        {m + "toolbar_auto.png", face, {4, 4}, QColor(240, 240, 240)},
        {m + "toolbar_line.png", face, {13, 13}, kYellow},
        {m + "toolbar_showinfo.png", face, {10, 9}, kYellow},
        {m + "toolbar_del.png", face, {13, 13}, QColor(220, 40, 40)},
        {m + "toolbar_check.png", face, {11, 18}, QColor(60, 180, 60)},
        {m + "toolbar_background.bmp", {1800, 34}, {900, 0}, kStripTop},
    };
}

// The buttons here are 24 x 24, so this ToolbarDel.png cannot be replaced by the box designer's
// file of the same name, which is 22 x 22.
std::vector<Picture> HubDesignerPictures()
{
    return {
        {"Modules/Garrowen/HUBAddressBkImage.png", {24, 24}, {3, 3}, kLight},
        {"Modules/Garrowen/ToolbarDel.png", {24, 24}, {11, 11}, QColor(210, 40, 40)},
        {"Modules/Garrowen/toolbar_background.bmp", {1800, 34}, {900, 0}, kStripTop},
    };
}

// Each lamp is tested at 12,6, about the middle of its 25 x 12 pixels. The pure colours also catch
// a file with red and blue swapped.
std::vector<Picture> InstalledLamps()
{
    return {
        {"Lightlibrary/Quadrate_Red_125_250_H_rect_25_12_RED.bmp", {25, 12}, {12, 6}, QColor(255, 0, 0)},
        {"Lightlibrary/Quadrate_Green_125_250_H_rect_25_12_GREEN.bmp", {25, 12}, {12, 6}, QColor(0, 255, 0)},
        {"Lightlibrary/Quadrate_Blue_125_250_H_rect_25_12_BLUE.bmp", {25, 12}, {12, 6}, QColor(0, 0, 255)},
    };
}

// Checks every row under both roots. All its failures are non-fatal, so one run reports every bad
// picture instead of stopping at the first.
void ExpectShipped(const std::vector<Picture>& pictures)
{
    for (const char* root : {SHIPPED_DESIGN_DIR, STAGED_DESIGN_DIR}) {
        for (const Picture& p : pictures) {
            const QString path = QString::fromUtf8(root) + QLatin1Char('/') + QString::fromStdString(p.file);
            // Names the file in any failure of this pass; without it, a failure would show only
            // this shared function's line and not which root or picture was meant.
            SCOPED_TRACE(path.toStdString());
            // A reader is used instead of loading a QImage directly because it can say why
            // decoding failed.
            QImageReader reader(path);
            const QImage image = reader.read();
            if (image.isNull()) {
                ADD_FAILURE() << "not decoded: " << reader.errorString().toStdString();
                // A null image has no size or pixels, so going on would only add two more failures
                // for the same file.
                continue;
            }
            EXPECT_EQ(image.size(), p.size);
            // If the picture is smaller than expected and the point falls outside it, pixelColor
            // gives an invalid colour, which fails the comparison without ending the run.
            EXPECT_EQ(image.pixelColor(p.at), p.colour) << "at " << p.at.x() << "," << p.at.y();
        }
    }
}

}  // namespace

TEST(DesignPicturesTest, TheBoxDesignersButtonsFacadeConnectorAndStripAreShipped)
{
    ExpectShipped(BoxDesignerPictures());
}

TEST(DesignPicturesTest, TheModuleDesignersButtonsCanvasAndDecompositionPicturesAreShipped)
{
    ExpectShipped(ModuleDesignerPictures());
}

TEST(DesignPicturesTest, TheScreenDesignersButtonsAndStripsAreShipped)
{
    ExpectShipped(ScreenDesignerPictures("Vesperon"));
    ExpectShipped(ScreenDesignerPictures("Renquist"));
}

TEST(DesignPicturesTest, TheHubDesignersButtonsAndStripAreShipped) { ExpectShipped(HubDesignerPictures()); }

TEST(DesignPicturesTest, TheInstalledLampsOfTheLampLibraryAreShipped) { ExpectShipped(InstalledLamps()); }
