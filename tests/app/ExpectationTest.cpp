// The comparisons of scenario conditions.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/scenario/Expectation.h"
#include "app/scenario/ScenarioJson.h"

using app::scenario::Expectation;
using nlohmann::json;

namespace {

// Each comparison test parses a JSON object of keys into an Expectation, then either asks Holds
// about a seen value or checks that Parse refused the keys and gave an error. Describe is checked
// apart, as the wording that failure messages build on. The last test covers LineColumn, which
// turns an offset in a text into a place a reader can find.
TEST(Expectation, ComparesAsTheKeysSay) {
    // Keys given together must all hold: 4 passes "at_least": 1 but fails "at_most": 3. Without
    // keys the value must be true itself, so 1 does not do. Numbers compare by value, so 55 equals
    // 55.0, but a text never stands for a number: "2" fails "at_least": 1, and so does null.
    struct Case {
        const char* keys;
        json seen;
        bool holds;
    } cases[] = {
        {R"({})", true, true},
        {R"({})", 1, false},
        {R"({"equals": 55})", 55, true},
        {R"({"equals": 55})", 55.0, true},
        {R"({"equals": 55})", "55", false},
        {R"({"equals": null})", nullptr, true},
        {R"({"equals": null})", 0, false},
        {R"({"equals": [3, 3]})", json::array({3.0, 3.0}), true},
        {R"({"not_equals": 0})", 1, true},
        {R"({"not_equals": 0})", 0, false},
        {R"({"at_least": 1, "at_most": 3})", 2, true},
        {R"({"at_least": 1, "at_most": 3})", 4, false},
        {R"({"at_least": 1})", "2", false},
        {R"({"at_least": 1})", nullptr, false},
        {R"({"contains": "Level"})", "Level 1", true},
        {R"({"contains": "Level"})", "level 1", false},
        {R"({"contains": 2})", json::array({1, 2}), true},
        {R"({"contains": 2})", 2, false},
        {R"({"matches": "^Level [0-9]+$"})", "Level 12", true},
        {R"({"matches": "^Level [0-9]+$"})", "Level x", false},
        {R"({"matches": "x"})", 1, false},
    };
    for (const Case& c : cases) {
        Expectation e;
        std::string error;
        // Stops at a case that does not parse, since Holds would say nothing useful about it.
        ASSERT_TRUE(e.Parse(json::parse(c.keys), error)) << c.keys << ": " << error;
        EXPECT_EQ(e.Holds(c.seen), c.holds) << c.keys << " with " << c.seen.dump();
    }
}

TEST(Expectation, RefusesBadComparisons) {
    // The operand's type is checked while parsing, not when a value is compared. "(" is a text but
    // an unclosed group, so it has to fail here too.
    for (const char* keys : {R"({"at_least": "1"})", R"({"at_most": null})", R"({"matches": "("})", R"({"matches": 3})"}) {
        Expectation e;
        std::string error;
        EXPECT_FALSE(e.Parse(json::parse(keys), error)) << keys;
        EXPECT_FALSE(error.empty());
    }
}

// Patterns the standard library's compiler cannot take safely are refused
// with a reason before it sees them; sound ones of the same kinds compile.
TEST(Expectation, RefusesPatternsBeyondTheCompilersBounds) {
    // The brackets balance, so the depth of 20000 groups is the only ground for refusing this
    // pattern.
    const std::string deep = std::string(20000, '(') + std::string(20000, ')');
    // The repeat counts and the group number have 21 digits, more than a 64-bit integer holds.
    for (const std::string& pattern : {std::string("a{123456789012345678901}"), std::string("a{1,123456789012345678901}"),
                                       std::string("(a)\\123456789012345678901"), deep}) {
        Expectation e;
        std::string error;
        EXPECT_FALSE(e.Parse(json{{"matches", pattern}}, error)) << pattern.substr(0, 40);
        EXPECT_NE(error.find("bad regular expression"), std::string::npos) << error;
        // The deep pattern has 40000 characters, so a message that quoted it whole would fail
        // here.
        EXPECT_LT(error.size(), 200u) << "the message quotes a long pattern cut short";
    }
    // Brackets inside a character class and escaped braces are plain characters, and digits
    // outside braces are no repeat count, so none of them may trip the bounds.
    for (const char* pattern : {"a{2,3}", "^x{1000}$", "(((a)))\\1", "[({]+\\{2\\}", "Level 12345678"}) {
        Expectation e;
        std::string error;
        EXPECT_TRUE(e.Parse(json{{"matches", pattern}}, error)) << pattern << ": " << error;
    }
}

TEST(Expectation, DescribesWhatMustHold) {
    Expectation e;
    std::string error;
    ASSERT_TRUE(e.Parse(json::parse(R"({"at_least": 1, "at_most": 3})"), error));
    EXPECT_EQ(e.Describe(), "at least 1 and at most 3");
    // An Expectation that parsed nothing reads the same as the empty key set: the value is true.
    EXPECT_EQ(Expectation().Describe(), "is true");
}

TEST(ScenarioJson, LineAndColumnOfAnOffset) {
    const std::string text = "{\n  \"a\": 1,\n  x\n}";
    int line = 0, column = 0;
    app::scenario::LineColumn(text, text.find('x'), line, column);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(column, 3);
    app::scenario::LineColumn(text, 0, line, column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);
}

}  // namespace
