#pragma once
// The two INI operations of the settings service, with the argument rules of the
// Windows private-profile functions, over platform::IniFile.

class CProfileFunctions {
public:
    // WritePrivateProfileString: sets key = value in section; a null value deletes
    // the key, a null key the whole section. A null section or file fails.
    static bool Write(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file);

    // GetPrivateProfileString with an empty default into a buffer of `size`
    // characters: the value, cut to size - 1 characters. A null key gives the key
    // names of the section and a null section the section names, each ended by a
    // zero and the list by a second zero (cut to size - 2 characters when it does
    // not fit). Returns the number of characters copied, not counting the final
    // zero; the buffer is always terminated when size is at least 1.
    static int Read(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file);
};
