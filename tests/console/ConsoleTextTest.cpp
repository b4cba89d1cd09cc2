// The console's number formats, the unlock digest and the mask of secrets.
#include <gtest/gtest.h>

#include "console/ConsoleText.h"
#include "console/LogEntry.h"

namespace {

using Pebblin::Utils::Debug::Console::ConsoleText;
using Pebblin::Utils::Debug::Console::LogEntry;

// Checks the console's text helpers and a log row's text against fixed expected values, without
// launching the game. The helpers are static, so each test passes text or a number in and compares
// the result. The digest tests build on each other: one fixes the hash itself, the next uses its
// output to probe what is accepted as a digest. The row tests go from the static shortening rule
// to one row, whose state changes through taps, a copy and passing time.
TEST(ConsoleText, NumberFormats) {
    struct Case {
        double value;
        const char* fixed_two;
        const char* up_to_two;
        const char* no_leading_zero;
    };
    // Rounding comes before zeros are dropped: 89.999 becomes 90.00 and then 90. The last form
    // also drops a zero before the point, so 0.5 gives .5 and 0 leaves an empty string.
    const Case cases[] = {
        {0.0, "0.00", "0", ""},       {0.5, "0.50", "0.5", ".5"},    {3.0, "3.00", "3", "3"},
        {12.345, "12.35", "12.35", "12.35"}, {89.999, "90.00", "90", "90"}, {-1.0, "-1.00", "-1", "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConsoleText::FixedTwo(c.value), c.fixed_two) << c.value;
        EXPECT_EQ(ConsoleText::UpToTwo(c.value), c.up_to_two) << c.value;
        EXPECT_EQ(ConsoleText::UpToTwoNoLeadingZero(c.value), c.no_leading_zero) << c.value;
    }
}

TEST(ConsoleText, DigestIsSha512InLowercaseHex) {
    // The digest of "abc" from the standard's own example.
    EXPECT_EQ(ConsoleText::Sha512Hex("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // A letter outside ASCII still gives a well-formed digest, and one that differs from its plain
    // look-alike, so text is not folded before hashing.
    const std::string digest = ConsoleText::Sha512Hex("über");
    EXPECT_TRUE(ConsoleText::IsDigest(digest));
    EXPECT_NE(digest, ConsoleText::Sha512Hex("uber"));
}

TEST(ConsoleText, OnlyAWholeLowercaseDigestCountsAsOne) {
    const std::string good = ConsoleText::Sha512Hex("x");
    std::string upper = good;
    upper[0] = 'A';
    // Each entry breaks one rule: empty, 127 characters, 129 characters, one capital letter, and
    // the right length with a letter that is not hexadecimal.
    for (const std::string& text : {std::string(), good.substr(1), good + "0", upper, std::string(128, 'g')})
        EXPECT_FALSE(ConsoleText::IsDigest(text)) << text;
    EXPECT_TRUE(ConsoleText::SameDigest(good, good));
    EXPECT_FALSE(ConsoleText::SameDigest(good, ConsoleText::Sha512Hex("y")));
    // Unequal lengths, here 128 against 126, must compare as different.
    EXPECT_FALSE(ConsoleText::SameDigest(good, good.substr(2)));
}

TEST(ConsoleText, TheMaskSaysNothingOfTheSecret) {
    // The mask has the same length for one character as for thirty, so it does not give away the
    // secret's length.
    EXPECT_EQ(ConsoleText::Mask("a"), ConsoleText::Mask("a-much-longer-secret-token-1234"));
    EXPECT_EQ(ConsoleText::Mask("secret").find_first_not_of('*'), std::string::npos);
    EXPECT_EQ(ConsoleText::Mask(""), "");
}

TEST(LogEntry, ShortTextIsTheFirstLineCutAtAHundredCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string hundred(100, 'a');
    const std::string umlauts = [] {
        std::string s;
        // Each letter takes two bytes, so 101 of them make 202 bytes. The cut after 100 characters
        // therefore falls at byte 200.
        for (int i = 0; i < 101; ++i) s += "\xC3\xBC";
        return s;
    }();
    const Case cases[] = {
        {"short", "short"},
        {hundred, hundred},
        {std::string(150, 'b'), std::string(100, 'b') + "..."},
        {"first line\nsecond line", "first line"},
        {hundred + "x\nmore", hundred + "..."},
        // Characters, not bytes: a two-byte letter is never split.
        {umlauts, umlauts.substr(0, 200) + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(LogEntry::ShortText(c.text), c.expected) << c.text;
}

TEST(LogEntry, ATapTogglesFullTextAndTheCopyCaptionComesBack) {
    LogEntry line;
    line.Init(std::string(150, 'c'));
    // 100 kept characters plus the three dots make 103.
    EXPECT_EQ(line.ShownText().size(), 103u);
    line.Toggle();
    EXPECT_EQ(line.ShownText(), std::string(150, 'c'));
    EXPECT_TRUE(line.update_size);
    line.CopyToClipboard();
    EXPECT_EQ(line.copy_button_text, "Coppied!");
    // The caption outlasts 2.9 seconds and is back once 3.1 have passed in total, which places the
    // limit between them.
    line.Update(2.9);
    EXPECT_EQ(line.copy_button_text, "Coppied!");
    line.Update(0.2);
    EXPECT_EQ(line.copy_button_text, "Copy");
}

}  // namespace
