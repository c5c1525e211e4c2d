#pragma once
// The lamp library as the lamp editor changes it: the file lightlibconfig.xml
// (root "main", one "light" per lamp with "FileName", "XLen", "YLen", "RGBType",
// "AttachComment" and "ControlAttribute") and the lamp pictures in the picture
// folder, named by their FileName. Every change is written at once; a change that
// cannot be written is taken back. The library may be read from one place (the
// shipped one) and written to another (the user's), which then holds all of it.

#include "common/XmlDocument.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oakhurn {

struct LampRecord {
    std::wstring fileName;
    int32_t xLen = 0;  // tenths of a millimetre
    int32_t yLen = 0;
    int32_t rgbType = 0;  // 0 red, 1 green, 2 blue
    int32_t controlAttribute = 0;  // 0 high, 1 low brightness
    std::wstring comment;
};

// What the user asks to add.
struct NewLamp {
    std::wstring picturePath;
    std::wstring length;  // millimetres, as typed
    std::wstring width;
    int32_t rgbType = 0;
    int32_t controlAttribute = 0;
    std::wstring comment;
};

// Where the library lies: the file read and the one changes are written to, the
// folder new pictures go to and the folder pictures are also found in.
struct LampLibraryPlaces {
    std::wstring read;
    std::wstring save;                      // empty: the file read
    std::filesystem::path pictures;         // written, and searched first
    std::filesystem::path shippedPictures;  // searched second; empty: none
};

class LampLibrary {
public:
    static constexpr uintmax_t kMaxPictureBytes = 36864;
    static constexpr int kMaxPictureSide = 64;

    enum class AddResult { Added, BadLength, BadWidth, NoComment, NoPicture, PictureTooLarge, BadName, Duplicate, NotWritten };

    // A length typed in millimetres as tenths (the first 9 characters, truncated):
    // 1 to 640, else nothing.
    static std::optional<int32_t> ParseLength(const std::wstring& millimetres);
    // The picture's name in the library: stem + "_" + XLen + "_" + YLen + "_" +
    // comment + extension.
    static std::wstring MakeFileName(const std::wstring& pictureFileName, int32_t xLen, int32_t yLen,
                                     const std::wstring& comment);
    // A name that stays one file inside the picture folder: no folder separator, no
    // "..", no control character, not empty.
    static bool IsSafeFileName(const std::wstring& name);
    // The picture may be taken: a picture file of at most 36864 bytes and 64 x 64
    // pixels (a file that is no picture is refused: it could never be shown).
    static bool IsAcceptablePicture(const std::filesystem::path& path, AddResult* why = nullptr);

    // The library file, read and written, and its picture folder.
    LampLibrary(std::wstring libraryPath, std::filesystem::path pictureFolder);
    explicit LampLibrary(LampLibraryPlaces places);

    bool Load();
    const std::vector<LampRecord>& Records() const { return m_records; }
    const LampRecord* Find(const std::wstring& fileName) const;
    // The picture of a lamp: the one in the picture folder when it is there, else
    // the shipped one; an empty path for a name that would leave the folder.
    std::filesystem::path PicturePath(const std::wstring& fileName) const;

    AddResult AddLamp(const NewLamp& lamp);
    // Removes the lamp and its picture; false when it is not in the file or the file
    // cannot be written (then nothing changes).
    bool DeleteLamp(const std::wstring& fileName);

private:
    bool EnterMain();

    // The picture of that name in the writable picture folder.
    std::filesystem::path OwnPicturePath(const std::wstring& fileName) const;

    std::wstring m_read;
    std::wstring m_path;  // written
    std::filesystem::path m_pictures;
    std::filesystem::path m_shippedPictures;
    CXmlDocument m_doc;
    std::vector<LampRecord> m_records;
};

}  // namespace oakhurn
