#pragma once
// Small helpers of the design data tests: a temporary folder per test and files
// written into it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "designdata-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = std::filesystem::canonical(pattern);
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes `bytes` to `name` in the folder; returns the file's wide path.
    std::wstring Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return ToWide(file);
    }
    std::wstring WidePath(const char* name) const { return ToWide(m_path / name); }

    static std::wstring ToWide(const std::filesystem::path& path)
    {
        const std::string text = path.string();
        return std::wstring(text.begin(), text.end());
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

// The bytes of a block the readers hand out (a pointer and a length).
inline std::string BytesOf(const void* data, size_t count)
{
    return data != nullptr ? std::string(static_cast<const char*>(data), count) : std::string();
}

// The text of a zero-padded fixed block.
inline std::string TextOf(const void* data, size_t size)
{
    if (data == nullptr)
        return {};
    const char* text = static_cast<const char*>(data);
    size_t length = 0;
    while (length < size && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

// Takes ownership of a (copy) array of the readers.
template <typename T>
struct ArrayHolder {
    T* data = nullptr;
    explicit ArrayHolder(T* p) : data(p) {}
    ~ArrayHolder() { delete[] data; }
    ArrayHolder(const ArrayHolder&) = delete;
    ArrayHolder& operator=(const ArrayHolder&) = delete;
};

// Releases a recordset or data object at the end of a scope.
template <typename T>
struct Released {
    T* object = nullptr;
    explicit Released(T* p) : object(p) {}
    ~Released()
    {
        if (object != nullptr)
            object->Release();
    }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    T* operator->() const { return object; }
    T* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};
