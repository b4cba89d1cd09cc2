// The build's package version list as the debug console receives it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/PackageVersion.h"
#include "services/PackageVersions.h"

namespace {

// Checks the text forms of single package entries, then the static list that gathers the entries
// of seven providers. Init makes every provider hand over its entries; each list goes to
// console_receiver as entries and is kept in blocks as text, one line per entry. The list is
// static, so each test that uses it resets it before and after.
TEST(PackageVersion, FormatsNamesAndDates) {
    struct Case {
        PackageVersion entry;
        std::string formatted_name, formatted_date, text;
    };
    // The expected names keep their uneven spacing: a capital inside the name gains a space even
    // where one already stands, so "Pebblin Ads" becomes "Pebblin  Ads". A one-digit day is
    // padded, as in "November 03", and an entry without a date still ends in the space after its
    // version.
    const Case cases[] = {
        {{"FirebaseAnalytics", "development", std::nullopt}, "Firebase Analytics Package", "", "FirebaseAnalytics: development "},
        {{"Pebblin Ads Package", "1.1.10", PackageDate{2021, 11, 22}}, "Pebblin  Ads   Package", "November 22, 2021",
         "Pebblin Ads Package: 1.1.10 November 22, 2021"},
        {{"Iron Source Mediation Package", "1.1.4", PackageDate{2021, 11, 3}}, "Iron  Source  Mediation   Package",
         "November 03, 2021", "Iron Source Mediation Package: 1.1.4 November 03, 2021"},
        {{"IS AdMob Adapter", "4.3.22", std::nullopt}, "IS  Ad Mob  Adapter Package", "", "IS AdMob Adapter: 4.3.22 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.GetFormattedName(), c.formatted_name) << c.entry.name;
        EXPECT_EQ(c.entry.GetFormattedDate(), c.formatted_date) << c.entry.name;
        EXPECT_EQ(c.entry.ToString(), c.text) << c.entry.name;
    }
}

TEST(PackageVersions, EveryProviderHandsItsBlockToTheConsoleInOrder) {
    PackageVersions::Reset();
    std::vector<std::string> first_names;
    // The first name of a list is enough to tell which provider sent it. front() needs at least
    // one entry in the list.
    PackageVersions::console_receiver = [&](const std::vector<PackageVersion>& list) { first_names.push_back(list.front().name); };
    PackageVersions::Init();
    EXPECT_EQ(PackageVersions::packageVersionsCallbacks.size(), 7u);
    const std::vector<std::string> expected = {"Facebook  Package",   "FirebaseAnalytics", "Iron Source Mediation Package",
                                               "Kidoz Package",       "Singular Package",  "Pebblin Ads Package",
                                               "Pebblin Base Package"};
    EXPECT_EQ(first_names, expected);
    // Stops the test here on a wrong count, because the lines below index into blocks.
    ASSERT_EQ(PackageVersions::blocks.size(), 7u);
    EXPECT_EQ(PackageVersions::blocks[5], "Pebblin Ads Package: 1.1.10 November 22, 2021\nGoogle Exoplayer SDK: 2.12.1 \n");
    EXPECT_EQ(PackageVersions::blocks[0], "Facebook  Package: 1.1.0 October 25, 2021\nFacebook Core SDK: 11.0.0 \n");
    EXPECT_EQ(PackageVersions::blocks[4], "Singular Package: 1.1.1 October 27, 2021\n");
    // Sixteen lines for the mediation package, only its first one dated.
    const std::string& mediation = PackageVersions::blocks[2];
    EXPECT_EQ(std::count(mediation.begin(), mediation.end(), '\n'), 16);
    // The search starts at the first line break, so the date on the first line is passed over and
    // a year on a later line would be found.
    EXPECT_EQ(mediation.find("2021", mediation.find('\n')), std::string::npos);
    EXPECT_NE(mediation.find("IS Facebook Adapter: 4.3.30 \n"), std::string::npos);
    // Setting the console up again shows each block once.
    PackageVersions::Init();
    // Still 7 and not 14: the second Init does not append to the blocks of the first.
    EXPECT_EQ(PackageVersions::blocks.size(), 7u);
    PackageVersions::Reset();
}

TEST(PackageVersions, AnEmptyListAddsNothing) {
    PackageVersions::Reset();
    int received = 0;
    PackageVersions::console_receiver = [&](const std::vector<PackageVersion>&) { ++received; };
    PackageVersions::AddSDKVersion({});
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(PackageVersions::blocks.empty());
    PackageVersions::Reset();
}

}  // namespace
