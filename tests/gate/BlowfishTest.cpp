/*
 * Checks Blowfish in ECB mode against known results and at the limits of its key and buffer
 * lengths. Keys and plain texts are written in hex, turned into raw bytes for the cipher, and its
 * output is turned back into hex to be compared. Refused input is recognised by the text of the
 * exception. Each cipher object takes its key when it is built and is then used for any number of
 * calls.
 */
#include "common/gate/Blowfish.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Takes two digits per byte; an odd last digit is ignored, so "ABC" gives the single byte 0xAB.
// The result may hold zero bytes, so its length must come from size() and not from a terminator.
std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The digits are upper case because the results are compared as text with the upper case table.
// 0x4E is split into 4 and E.
std::string ToHex(const unsigned char* bytes, std::size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::size_t i = 0; i < length; ++i) {
        hex.push_back(digits[bytes[i] >> 4]);
        hex.push_back(digits[bytes[i] & 0xF]);
    }
    return hex;
}

// Only std::invalid_argument is turned into text; another exception type passes through and fails
// the test. The closing text stands for a call that threw nothing and matches no expected message.
std::string ExpectThrowText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// Each field is 16 hex digits, that is 8 bytes or one cipher block.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The cipher's published ECB test vectors.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
};

}  // namespace

TEST(Blowfish, PublishedVectorsEncipherAndDecipher)
{
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
        const Blowfish cipher(FromHex(v.key));
        const std::string plain = FromHex(v.plain);
        std::array<unsigned char, 8> out{};
        cipher.EncryptEcb(reinterpret_cast<const unsigned char*>(plain.data()), out.data(), 8);
        EXPECT_EQ(ToHex(out.data(), 8), v.cipher);
        // Input and output are the same buffer here, so deciphering in place has to work.
        cipher.DecryptEcb(out.data(), out.data(), 8);
        EXPECT_EQ(ToHex(out.data(), 8), v.plain);
    }
}

TEST(Blowfish, BlocksAreTakenOneByOneMostSignificantByteFirst)
{
    const Blowfish cipher(FromHex("0000000000000000"));
    std::array<unsigned char, 16> zeros{};
    std::array<unsigned char, 16> out{};
    cipher.EncryptEcb(zeros.data(), out.data(), out.size());
    // Two equal blocks give equal output, since ECB carries nothing over from one block to the
    // next.
    EXPECT_EQ(ToHex(out.data(), 16), "4EF997456198DD784EF997456198DD78");

    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // The same block as two words, changed in place: the first four bytes, 4E F9 97 45, are the
    // left word with 4E on top.
    cipher.EncryptBlock(left, right);
    EXPECT_EQ(left, 0x4EF99745u);
    EXPECT_EQ(right, 0x6198DD78u);
}

TEST(Blowfish, KeyLongerThan56BytesIsCut)
{
    std::string key56;
    for (int i = 0; i < 56; ++i)
        key56.push_back(static_cast<char>('0' + i));
    const Blowfish cut(key56 + "extra");
    const Blowfish whole(key56);
    // Without this key the test would also pass if the cut came too early. The 55-byte key must
    // give another result, which shows that byte 56 still counts.
    const Blowfish shorter(key56.substr(0, 55));
    std::uint32_t l1 = 1, r1 = 2, l2 = 1, r2 = 2, l3 = 1, r3 = 2;
    cut.EncryptBlock(l1, r1);
    whole.EncryptBlock(l2, r2);
    shorter.EncryptBlock(l3, r3);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(r1, r2);
    EXPECT_FALSE(l1 == l3 && r1 == r3);
}

TEST(Blowfish, BadLengthsAreRefused)
{
    EXPECT_EQ(ExpectThrowText([] { Blowfish cipher(""); }), "Incorrect key length");
    const Blowfish cipher("tawnibex");
    std::array<unsigned char, 16> buffer{};
    // Covers nothing at all, less than a block, and more than a block but no multiple of 8. All
    // fit in the 16-byte buffer.
    for (std::size_t length : {0u, 7u, 12u, 15u}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(ExpectThrowText([&] { cipher.DecryptEcb(buffer.data(), buffer.data(), length); }),
                  "Incorrect buffer length");
        EXPECT_EQ(ExpectThrowText([&] { cipher.EncryptEcb(buffer.data(), buffer.data(), length); }),
                  "Incorrect buffer length");
    }
}
