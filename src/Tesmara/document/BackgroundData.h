#pragma once
// The module's background: its picture file (bytes as read from disk, its name and
// the decoded picture) and two reference markers in module units (4 per LED point),
// and the background section of the module driver file:
//
//   marker "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5"
//   marker 1 x, y, marker 2 x, y             i32 each
//   source, second value                     u16 each (0 default picture, 255)
//   file name (u16 count + ANSI), i32 byte count + the picture file's bytes
//
// A module without a picture is written with no bytes and reads back so: a saved
// module can always be opened again. Picture bytes that Qt cannot decode are refused.

#include "common/design/lib/DesignStream.h"
#include "platform/Archive.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>

namespace tesmara {

struct MarkerPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const MarkerPoint&) const = default;
};

class BackgroundData {
public:
    static constexpr const char* kMarker = "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5";
    static constexpr const wchar_t* kDefaultPicture = L"module_bkground.png";

    // Stores the module size; unless the data came from a file, places the markers
    // at the middle of the left and right edges.
    void SetModuleSize(uint32_t width, uint32_t height);
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }

    // Takes a picture file; false with the reason when Qt cannot decode it (the
    // current picture stays).
    bool SetPicture(const std::wstring& name, std::string bytes, uint16_t source, QString* error);
    // Loads a picture file from disk: false with a reason naming the file.
    bool LoadPictureFile(const std::wstring& path, uint16_t source, QString* error);
    const QImage& Picture() const { return m_picture; }
    const std::wstring& PictureName() const { return m_name; }
    const std::string& PictureBytes() const { return m_bytes; }
    uint16_t Source() const { return m_source; }
    uint16_t SecondValue() const { return m_second; }

    MarkerPoint marker1{2, 2};
    MarkerPoint marker2{4, 2};
    // Moves marker 1 or 2 within the module (0 to 4 x width, 0 to 4 x height).
    void MoveMarker(int which, int32_t x, int32_t y);
    bool LoadedFromFile() const { return m_loaded; }

    void Write(platform::CArchive& out) const;
    // False (data unchanged) for a wrong marker or picture bytes Qt cannot decode.
    bool Read(design::DesignStream& in, QString* error);

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint16_t m_source = 0;
    uint16_t m_second = 255;
    std::wstring m_name;
    std::string m_bytes;
    QImage m_picture;
    bool m_loaded = false;
};

}  // namespace tesmara
