#pragma once
// The published Blowfish block cipher (16 rounds, the initial P-array and S-boxes
// taken from the hexadecimal digits of pi, the standard key schedule), in ECB mode
// only. The settings password files delivered with older installations are
// enciphered with it; they are read once, to be replaced by a salted hash.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class Blowfish {
public:
    // Builds the key schedule from 1 to 56 key bytes; a longer key is cut to 56.
    // An empty key throws std::invalid_argument("Incorrect key length").
    explicit Blowfish(std::string_view key);

    void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

    // Each 8-byte block is read as two 32-bit halves, most significant byte first,
    // and written back the same way; `in` and `out` may be the same buffer. A length
    // that is not a non-zero multiple of 8 throws
    // std::invalid_argument("Incorrect buffer length").
    void EncryptEcb(const unsigned char* in, unsigned char* out, std::size_t length) const;
    void DecryptEcb(const unsigned char* in, unsigned char* out, std::size_t length) const;

    static constexpr std::size_t kMaxKeyLength = 56;

private:
    std::uint32_t F(std::uint32_t x) const;

    std::array<std::uint32_t, 18> p_{};
    std::array<std::array<std::uint32_t, 256>, 4> s_{};
};
