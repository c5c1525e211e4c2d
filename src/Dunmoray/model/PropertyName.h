#pragma once
// The name of a solution object. Names are mostly a few characters (a kind's default
// name, "Item 12") and a solution holds tens of thousands of objects, so a name of up
// to kInline characters lives in the object itself rather than in a heap block of its
// own; a longer one takes a block of exactly its size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

class CPropertyName {
public:
    static constexpr size_t kInline = 15;

    CPropertyName() = default;
    explicit CPropertyName(std::wstring_view text) { Assign(text); }
    CPropertyName(const CPropertyName& other) { Assign(other.View()); }
    CPropertyName& operator=(const CPropertyName& other)
    {
        if (this != &other)
            Assign(other.View());
        return *this;
    }
    CPropertyName& operator=(std::wstring_view text)
    {
        Assign(text);
        return *this;
    }

    // NUL-terminated, valid until the name changes.
    const wchar_t* c_str() const { return m_heap ? m_heap.get() : m_inline.data(); }
    std::wstring_view View() const { return {c_str(), m_size}; }
    operator std::wstring_view() const { return View(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // The characters of `bytes` before their first NUL (all of them without one),
    // each byte widened to the character of the same code, when they are at most
    // kInline bytes below 0x80; false, and the name unchanged, otherwise. A record's
    // short ASCII name goes straight into the name, in the pass that finds its end.
    bool AssignAscii(std::string_view bytes)
    {
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        const size_t limit = bytes.size() < kInline + 1 ? bytes.size() : kInline + 1;
        size_t size = 0;
        unsigned char any = 0;
        while (size < limit && in[size] != 0)
            any |= in[size++];
        if (size > kInline || any >= 0x80)
            return false;
        for (size_t i = 0; i < size; ++i)
            m_inline[i] = static_cast<wchar_t>(in[i]);
        m_inline[size] = L'\0';
        m_heap.reset();
        m_size = static_cast<uint32_t>(size);
        return true;
    }

    friend bool operator==(const CPropertyName& a, std::wstring_view b) { return a.View() == b; }

private:
    // `text` may lie in this name itself.
    void Assign(std::wstring_view text)
    {
        const size_t size = text.size();
        if (size <= kInline) {
            if (size > 0)
                std::wmemmove(m_inline.data(), text.data(), size);
            m_inline[size] = L'\0';
            m_heap.reset();
        } else {
            auto heap = std::make_unique_for_overwrite<wchar_t[]>(size + 1);
            std::wmemcpy(heap.get(), text.data(), size);
            heap[size] = L'\0';
            m_heap = std::move(heap);
        }
        m_size = static_cast<uint32_t>(size);
    }

    std::array<wchar_t, kInline + 1> m_inline{};
    std::unique_ptr<wchar_t[]> m_heap;
    uint32_t m_size = 0;
};
