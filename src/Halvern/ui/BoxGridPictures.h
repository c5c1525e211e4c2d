#pragma once
// The status pictures of the box grid, by picture index (the grid model's image
// role): 16 x 16 pictures read from the plug-in's module folder in this order:
//   0 disconnected.bmp, 1 connected.bmp, 2-4 sdram_0.bmp to sdram_2.bmp,
//   5-7 flash_0.bmp to flash_2.bmp.
// A file that cannot be read leaves its place empty.

#include <QImage>
#include <QString>

#include <array>

class BoxGridPictures {
public:
    static constexpr int kCount = 8;
    static constexpr int kSize = 16;

    BoxGridPictures() = default;
    // Reads the pictures from `folder` (ending with '/').
    explicit BoxGridPictures(const QString& folder);

    // The file name of the picture at `index` ("connected.bmp"); empty outside 0-7.
    static QString FileName(int index);
    // The picture at `index`; a null image when it is empty or out of range.
    const QImage& Picture(int index) const;

private:
    std::array<QImage, kCount> m_pictures;
    QImage m_none;
};
