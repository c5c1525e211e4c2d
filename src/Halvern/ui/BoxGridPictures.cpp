/*
 * Loads the status pictures once, at construction, and hands them out by index.
 */
#include "Halvern/ui/BoxGridPictures.h"

BoxGridPictures::BoxGridPictures(const QString& folder)
{
    for (int i = 0; i < kCount; ++i) {
        QImage picture(folder + FileName(i));
        // A null picture is not scaled and stays null; one of another size is stretched to 16 x 16
        // without keeping its proportions.
        if (!picture.isNull() && picture.size() != QSize(kSize, kSize))
            picture = picture.scaled(kSize, kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_pictures[static_cast<size_t>(i)] = picture;
    }
}

QString BoxGridPictures::FileName(int index)
{
    static const char* const names[kCount] = {"disconnected.bmp", "connected.bmp", "sdram_0.bmp", "sdram_1.bmp",
                                              "sdram_2.bmp",      "flash_0.bmp",   "flash_1.bmp", "flash_2.bmp"};
    return index >= 0 && index < kCount ? QString::fromLatin1(names[index]) : QString();
}

const QImage& BoxGridPictures::Picture(int index) const
{
    // m_none is a member so that the returned reference stays valid after the call.
    return index >= 0 && index < kCount ? m_pictures[static_cast<size_t>(index)] : m_none;
}
