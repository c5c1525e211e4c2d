// Object names: kept in the object up to a length, on the heap beyond it, and read
// from the records as every other text.

#include "ByteBuilder.h"
#include "../ModelTestEnvironment.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/PropertyName.h"
#include "Dunmoray/model/RecordCodec.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::CArchive;

TEST(PropertyName, HoldsEveryLengthAndSurvivesAssigningFromItself)
{
    const std::wstring inlineMost(CPropertyName::kInline, L'a');
    const std::wstring heapLeast(CPropertyName::kInline + 1, L'b');
    for (const std::wstring& text : {std::wstring(), std::wstring(L"\u6587\u672C"), inlineMost, heapLeast,
                                     std::wstring(200, L'\u5C4F')}) {
        SCOPED_TRACE(text.size());
        CPropertyName name(text);
        EXPECT_EQ(name.View(), text);
        EXPECT_EQ(name.c_str()[name.size()], L'\0');

        CPropertyName copy(name);
        name = L"changed";
        EXPECT_EQ(copy.View(), text) << "a copy keeps its own characters";

        // A part of the name itself, from inline or heap storage into either.
        copy = copy.View().substr(copy.size() / 2);
        EXPECT_EQ(copy.View(), text.substr(text.size() / 2));
        copy = copy;
        EXPECT_EQ(copy.View(), text.substr(text.size() / 2));
    }
}

TEST(PropertyName, RecordsReadNamesAsOtherTexts)
{
    ModelTestEnvironment environment;
    environment.InstallListener();
    const struct {
        const char* what;
        std::string stored;
        const wchar_t* expected;
    } rows[] = {
        {"short", "W1", L"W1"},
        {"longest kept inline", "123456789012345", L"123456789012345"},
        {"on the heap", "a name of more than fifteen characters", L"a name of more than fifteen characters"},
        {"cut at a NUL", std::string("Left\0Right", 10), L"Left"},
        {"NUL first: empty", std::string("\0x", 2), L""},
        {"nothing stored: kept", "", L"Built"},
        // Short names that are not plain ASCII, or whose bytes go on past a NUL.
        {"short GBK text", "\xCE\xC4\xB1\xBE", L"\u6587\u672C"},
        {"ASCII before a NUL, GBK after it", std::string("Ab\0\xCE\xC4", 5), L"Ab"},
        {"long bytes cut short by a NUL", std::string("Short\0", 6) + std::string(40, 'x'), L"Short"},
        {"a NUL just past the inline length", std::string("1234567890123456\0x", 18), L"1234567890123456"},
        {"ASCII with one byte above 0x7F", "Item \xB1\xBE", L"Item \u672C"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A programme window's name is a short text, a countdown's a long one.
        CProgramWndPropertyImpl window;
        window.SetName(L"Built");
        ByteBuilder b;
        b.I32(1).I32(2).I32(3).I32(4).I32(5).Bool(true).I32(0).Text("").I32(0).I32(0).I32(0).Text(row.stored).I32(0).Bool(
            false);
        CArchive windowRecord = CArchive::ForLoading(b.Str());
        ASSERT_TRUE(window.Serialize(windowRecord));
        EXPECT_STREQ(window.GetName(), row.expected);

        CPropertyName name(std::wstring_view(L"Built"));
        ByteBuilder longText;
        longText.LongText(row.stored);
        CArchive longRecord = CArchive::ForLoading(longText.Str());
        CRecordCodec::ReadLongText(longRecord, name);
        EXPECT_STREQ(name.c_str(), row.expected);
    }
}

TEST(PropertyName, ShortTextsOfEveryLengthReadAsOtherTexts)
{
    // Every length around the inline one, plain, with a byte above 0x7F at either end,
    // and cut by a NUL at each place; the text is the record's last bytes, so that a
    // read past them is caught under the address sanitizer, or followed by the next
    // field's bytes (letters and bytes above 0x7F, which must not join the name). A
    // name must read as the same bytes read into a text field.
    std::vector<std::string> texts;
    for (size_t length = 1; length <= 20; ++length) {
        std::string plain;
        for (size_t i = 0; i < length; ++i)
            plain.push_back(static_cast<char>('A' + i));
        texts.push_back(plain);
        std::string high = plain;
        high.back() = '\xB1';
        texts.push_back(high);
        high = plain;
        high.front() = '\xCE';
        texts.push_back(high);
        for (size_t nul = 0; nul < length; ++nul) {
            std::string cut = plain;
            cut[nul] = '\0';
            texts.push_back(cut);
            if (nul + 1 < length) {
                cut[nul + 1] = '\xB1';  // a byte above 0x7F after the NUL counts for nothing
                texts.push_back(cut);
            }
        }
    }
    const std::string nextFields[] = {"", "XYZ\xB1\xB1\xB1\xB1\xB1XYZ\xB1\xB1\xB1\xB1\xB1XYZ"};
    for (const std::string& after : nextFields) {
        for (const std::string& stored : texts) {
            SCOPED_TRACE(::testing::PrintToString(stored) + " followed by " + ::testing::PrintToString(after));
            ByteBuilder b;
            b.Text(stored);
            const std::string record = b.Str() + after;
            CArchive nameRecord = CArchive::ForLoading(record);
            CPropertyName name(std::wstring_view(L"Built"));
            CRecordCodec::ReadShortText(nameRecord, name);
            CArchive textRecord = CArchive::ForLoading(record);
            std::wstring text = L"Built";
            CRecordCodec::ReadShortText(textRecord, text);
            EXPECT_EQ(name.View(), text);
            EXPECT_EQ(name.c_str()[name.size()], L'\0');
            EXPECT_EQ(nameRecord.GetPosition(), b.Str().size());
        }
    }
}
