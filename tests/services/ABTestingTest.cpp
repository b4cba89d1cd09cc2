// A/B test assignment with an injected random source.
#include <deque>

#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::ABTesting;
using Pebblin::AppConfig;
using Pebblin::SavedData;

// Runs ABTesting against scripted random numbers. A test fills draws_left, calls Configure, then
// FirstLaunch, then ABTesting::Update, which assigns a test once the configuration is loaded.
class ABTestingAssignment : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The source reads this fixture's queue, so a test decides what each draw returns. An
        // empty queue yields 0.0, which picks the first test with a share above zero and its first
        // variant; tests that don't care about the draw can leave the queue alone.
        Pebblin::ServiceRandom::SetSourceForTests([this] {
            ++draws;
            if (draws_left.empty()) return 0.0;
            double r = draws_left.front();
            draws_left.pop_front();
            return r;
        });
    }

    // The configuration as loaded, with tests of the given shares and
    // variants 1..n each.
    static void Configure(const std::optional<std::string>& countries, const std::string& country,
                          const std::vector<double>& shares, int variants = 2) {
        // Setting the state by hand stands in for a fetch, so no server or frame loop is needed.
        AppConfig::state = AppConfig::STATE_LOADED;
        AppConfig::info.country = country;
        // Cleared first because loops call Configure once per row, and tests would otherwise pile
        // up from row to row.
        AppConfig::settings.ab_tests = {};
        AppConfig::settings.ab_tests.enabled_countries = countries;
        for (size_t i = 0; i < shares.size(); ++i) {
            // Ids start at 10, so shares {0.1, 0.1} become tests 10 and 11, and 0 stays free to
            // mean no test.
            Pebblin::AppConfigABTest test{static_cast<int32_t>(10 + i), shares[i], {}};
            for (int v = 1; v <= variants; ++v) test.variants.push_back({v, "params " + std::to_string(v)});
            AppConfig::settings.ab_tests.tests.push_back(test);
        }
    }

    void FirstLaunch() {
        // Must be set before Init: only a first launch goes on to draw, while a later one relies
        // on what is stored.
        SavedData::first_run = true;
        ABTesting::Init();
    }

    std::deque<double> draws_left;
    int draws = 0;
};

TEST_F(ABTestingAssignment, EnabledCountries) {
    struct Case {
        std::optional<std::string> countries;
        const char* country;
        bool assigned;
    };
    // The country has to equal one whole entry, case included, so neither "de" nor the full text
    // "DE;AT" matches. "ALL" and an unset list admit everybody, even "XX", but an empty list
    // admits nobody.
    const Case cases[] = {
        {"DE;AT", "DE", true},  {"DE;AT", "AT", true},   {"DE;AT", "FR", false}, {"DE;AT", "de", false},
        {"DE;AT", "XX", false}, {"ALL", "XX", true},     {std::nullopt, "FR", true}, {"DE", "DE", true},
        {"", "DE", false},      {"DE;AT", "DE;AT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.countries.value_or("(none)")) + " / " + c.country);
        Configure(c.countries, c.country, {1.0});
        FirstLaunch();
        ASSERT_EQ(ABTesting::state, ABTesting::STATE_INITIALIZING);
        ABTesting::Update();
        EXPECT_EQ(ABTesting::state, c.assigned ? ABTesting::STATE_ENABLED : ABTesting::STATE_DISABLED);
        EXPECT_EQ(SavedData::GetInt("ab_test_id", 0), c.assigned ? 10 : 0);
        // Without this, a row that expects no assignment would read the 10 stored by the row
        // before it.
        SavedData::DeleteKey("ab_test_id");
    }
}

TEST_F(ABTestingAssignment, DrawBoundaries) {
    struct Case {
        double r;
        int test_id;  // 0: none
    };
    // Shares of 0.1 and 0.1 cover [0, 0.1) and [0.1, 0.2). A draw on a boundary belongs to the
    // upper side, so 0.1 gives test 11 and 0.2 gives none.
    const Case cases[] = {{0.0, 10}, {0.0999, 10}, {0.1, 11}, {0.1999, 11}, {0.2, 0}, {0.95, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        Configure("ALL", "DE", {0.1, 0.1});
        // The first draw picks the test and the second the variant. Assigning the queue also drops
        // a variant draw left over from a row without a test.
        draws_left = {c.r, 0.0};
        FirstLaunch();
        ABTesting::Update();
        EXPECT_EQ(ABTesting::test_id, c.test_id);
        EXPECT_EQ(ABTesting::state, c.test_id ? ABTesting::STATE_ENABLED : ABTesting::STATE_DISABLED);
        EXPECT_EQ(SavedData::GetInt("ab_test_id", 0), c.test_id);
        SavedData::DeleteKey("ab_test_id");
    }
}

TEST_F(ABTestingAssignment, VariantIsDrawnUniformly) {
    struct Case {
        double r;
        int variant_id;
    };
    // Three variants split the range into thirds: 0.33 is still variant 1, 0.34 is already 2, and
    // a draw just below 1 must stay on 3 instead of running past the list.
    for (const Case& c : {Case{0.0, 1}, Case{0.33, 1}, Case{0.34, 2}, Case{0.67, 3}, Case{0.9999999, 3}}) {
        SCOPED_TRACE(c.r);
        Configure(std::nullopt, "DE", {1.0}, 3);
        // 0.5 lies below the share of 1.0, so test 10 is certain and only the second draw varies.
        draws_left = {0.5, c.r};
        FirstLaunch();
        ABTesting::Update();
        EXPECT_EQ(ABTesting::variant_id, c.variant_id);
        EXPECT_EQ(SavedData::GetInt("ab_test_variant_id", 0), c.variant_id);
        EXPECT_EQ(SavedData::GetString("ab_test_variant_parameters", ""), "params " + std::to_string(c.variant_id));
    }
    EXPECT_TRUE(LogHas("ABTesting selected test: 10, variant: 3"));
}

TEST_F(ABTestingAssignment, WaitsForTheConfiguration) {
    Configure("ALL", "DE", {1.0});
    // Has to follow Configure, which sets the state to loaded.
    AppConfig::state = AppConfig::STATE_LOADING;
    FirstLaunch();
    for (int i = 0; i < 5; ++i) ABTesting::Update();
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_INITIALIZING);
    EXPECT_EQ(draws, 0);
    // Never loaded during the first launch: nothing stored, so no test later.
    Relaunch();
    ASSERT_FALSE(SavedData::first_run);
    ABTesting::Init();
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
}

TEST_F(ABTestingAssignment, NoTestsOrNoVariantsMeansNoTest) {
    Configure("ALL", "DE", {});
    FirstLaunch();
    ABTesting::Update();
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
    // A test that can be drawn but has no variants counts as no test, and its id must not be
    // stored either.
    Configure("ALL", "DE", {1.0}, 0);
    FirstLaunch();
    ABTesting::Update();
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
    EXPECT_FALSE(SavedData::HasKey("ab_test_id"));
}

TEST_F(ABTestingAssignment, LaterLaunchesKeepTheAssignmentAndNeverDraw) {
    Configure("ALL", "DE", {1.0}, 2);
    // 0.9 falls in the upper half of two variants, hence variant 2. A non-first variant shows that
    // the stored choice survives, not a default.
    draws_left = {0.0, 0.9};
    FirstLaunch();
    ABTesting::Update();
    ASSERT_EQ(ABTesting::test_id, 10);
    ASSERT_EQ(ABTesting::variant_id, 2);
    SavedData::Save();

    Relaunch();
    ASSERT_FALSE(SavedData::first_run);
    // Now test 10 has share 0.0 and test 11 has 1.0, so a fresh draw could only give 11. Still
    // seeing 10 below proves that the stored assignment wins.
    Configure("ALL", "DE", {0.0, 1.0}, 3);
    // Reset so that the check below counts the second launch alone.
    draws = 0;
    ABTesting::Init();
    for (int i = 0; i < 3; ++i) ABTesting::Update();
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_ENABLED);
    EXPECT_EQ(ABTesting::test_id, 10);
    EXPECT_EQ(ABTesting::variant_id, 2);
    EXPECT_EQ(ABTesting::variant_parameters, "params 2");
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(SavedData::GetInt("ab_test_id", 0), 10);
}

TEST_F(ABTestingAssignment, TheShippedConfigurationsCountryTakesPartOnlyWhereAllowed) {
    // The document says "DE" and gives the test a share of 1.0, so only the country rule can keep
    // the player out: the embedded copy is installed with country "XX", which "DE;AT" does not
    // list.
    ShipCopy(Document({{"ab_tests", {{"enabled_countries", "DE;AT"},
                                     {"tests", {{{"test_id", 3}, {"percentage", 1.0},
                                                 {"variants", {{{"variant_id", 1}, {"parameters", "a"}}}}}}}}}},
                      "7", "DE"));
    UseAddresses(REFUSED, "https://secondary.localhost:1/");
    FirstLaunch();
    AppConfig::Init();
    ASSERT_TRUE(RunUntil([] { return ABTesting::state != ABTesting::STATE_INITIALIZING; }));
    EXPECT_EQ(AppConfig::info.country, "XX");
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
}

}  // namespace slidehaul_test
