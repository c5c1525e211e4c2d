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

    // Sets a name of `size` characters, at most kInline, that `write` puts into the
    // inline storage: write(out) may fill all kInline + 1 characters of `out`, the
    // terminator is set after it. For a reader that widens short texts in bulk.
    template <typename Write>
    void AssignInline(size_t size, Write&& write)
    {
        write(m_inline.data());
        m_inline[size] = L'\0';
        m_heap.reset();
        m_size = static_cast<uint32_t>(size);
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
