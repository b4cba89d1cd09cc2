// The house-ad catalogue as the library reads it from the server: what is
// kept, what is left out and what is dropped from a creative.
#include "platform/native/HouseAdCreative.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::HouseAdCreative;

namespace {

// Feeds catalogue texts to the parser and checks which creatives survive, in what order and with
// which fields. A bad creative is left out and reported while its neighbours stay, a bad click
// address is only blanked, and a text that is no catalogue fails as a whole. The query in this
// address is there to show that it does not end up in picture addresses resolved against it.
constexpr const char* CATALOG_URL = "https://127.0.0.1:8443/house-ads/creatives.json?v=2";

// The defaults make a valid creative, so a test can spoil a single field and know what caused the
// refusal.
nlohmann::json Creative(const std::string& id, const std::string& image = "images/a.png", const std::string& click = "https://www.example.com/a") {
    return {{"id", id}, {"title", "Balloon Ride"}, {"image", image}, {"click_url", click}};
}

// Wraps the creatives in a catalogue and expects the parse to succeed even if some are bad. The
// reasons for leaving them out go to problems when it is given.
std::vector<HouseAdCreative> Parse(const std::vector<nlohmann::json>& creatives, std::vector<std::string>* problems = nullptr) {
    std::vector<HouseAdCreative> out;
    std::string error;
    nlohmann::json catalog = {{"creatives", nlohmann::json::array()}};
    for (const auto& c : creatives) catalog["creatives"].push_back(c);
    EXPECT_TRUE(HouseAdCreative::ParseCatalog(catalog.dump(), CATALOG_URL, &out, &error, problems)) << error;
    return out;
}

TEST(HouseAdCreative, AGoodCreativeKeepsItsFieldsWithItsPictureResolved) {
    const auto out = Parse({Creative("balloon_ride")});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, "balloon_ride");
    EXPECT_EQ(out[0].title, "Balloon Ride");
    // The relative path replaces the last part of the catalogue's address: creatives.json?v=2
    // gives way to images/a.png, with host, port and folder kept.
    EXPECT_EQ(out[0].image_url, "https://127.0.0.1:8443/house-ads/images/a.png");
    EXPECT_EQ(out[0].click_url, "https://www.example.com/a");
}

TEST(HouseAdCreative, CreativesWithABadFieldAreLeftOut) {
    struct Case {
        nlohmann::json creative;
        const char* why;
    };
    // Each row breaks one rule. A picture needs https when it has a full address, and a relative
    // path may neither climb, start at the root nor carry a query. An id of 49 letters and a title
    // of 61 are already too long.
    const Case cases[] = {
        {Creative("../../preferences"), "an id that leaves the cache folder"},
        {Creative("UPPER"), "an id outside its letters"},
        {Creative(std::string(49, 'a')), "an id too long"},
        {Creative("a", "/etc/passwd"), "an absolute path"},
        {Creative("a", "images/../../secret.png"), "a path that climbs"},
        {Creative("a", "http://www.example.com/a.png"), "a picture over plain http"},
        {Creative("a", "file:///tmp/a.png"), "a file address"},
        {Creative("a", "images/a.png?x=1"), "a query in a relative path"},
        {{{"id", "a"}, {"title", "Line\nbreak"}, {"image", "images/a.png"}}, "a control character in the title"},
        {{{"id", "a"}, {"title", std::string(61, 'x')}, {"image", "images/a.png"}}, "a title too long"},
        {{{"id", "a"}, {"title", 5}, {"image", "images/a.png"}}, "a title that is no text"},
        {{{"id", "a"}, {"image", "images/a.png"}}, "no title"},
        {"just text", "not an object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        // The good creative beside the bad one must be the one left, which shows that a bad entry
        // does not spoil the rest.
        EXPECT_TRUE(Parse({c.creative, Creative("kept")}, &problems).size() == 1u) << c.why;
        // One bad creative gives one report, and the good one adds none.
        EXPECT_EQ(problems.size(), 1u) << c.why;
    }
}

TEST(HouseAdCreative, AClickThroughThatIsNoWebAddressIsDroppedButTheCreativeStays) {
    for (const char* click : {"javascript:alert(1)", "intent://scan/#Intent;end", "file:///etc/passwd", "https://", "https://a b.com/",
                              "https://user@www.example.com/", "-https://x.com", "https://www.example.com/a;$(reboot)\n"}) {
        const auto out = Parse({Creative("a", "images/a.png", click)});
        ASSERT_EQ(out.size(), 1u) << click;
        EXPECT_EQ(out[0].click_url, "") << click;
    }
    // A good address is kept letter for letter, with port, query and fragment. Plain http is
    // accepted here, unlike for pictures.
    EXPECT_EQ(Parse({Creative("a", "images/a.png", "http://www.example.com:8080/p?q=1#top")})[0].click_url,
              "http://www.example.com:8080/p?q=1#top");
}

TEST(HouseAdCreative, RepeatsAndCreativesBeyondTheLimitAreLeftOut) {
    std::vector<nlohmann::json> list = {Creative("a"), Creative("a")};
    // Makes 14 entries with 13 different ids, enough to go past the limit after the repeat is
    // gone.
    for (int i = 0; i < 12; ++i) list.push_back(Creative("c" + std::to_string(i)));
    const auto out = Parse(list);
    EXPECT_EQ(out.size(), HouseAdCreative::MAX_CREATIVES);
    // The second place goes to c0, so the repeated a was skipped without using up a place and the
    // order was kept.
    EXPECT_EQ(out[1].id, "c0");
}

TEST(HouseAdCreative, TextThatIsNoCatalogueIsRefusedWhole) {
    // Covers text that is not JSON, creatives that are no array, a top level that is no object, no
    // text at all, and a well-formed catalogue that is refused for its size alone.
    for (const std::string& text : {std::string("<html>502</html>"), std::string("{\"creatives\": {}}"), std::string("[]"), std::string(""),
                                   "{\"creatives\": [], \"pad\": \"" + std::string(HouseAdCreative::MAX_CATALOG_BYTES, 'x') + "\"}"}) {
        // Starts with one entry, so an empty list afterwards proves that a failed parse clears
        // what was there.
        std::vector<HouseAdCreative> out = {HouseAdCreative{}};
        std::string error;
        // Only the first 40 characters go into the message, as the padded text is very long.
        EXPECT_FALSE(HouseAdCreative::ParseCatalog(text, CATALOG_URL, &out, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.empty());
    }
}

TEST(HouseAdCreative, TheCatalogueTextReadsBackTheSame) {
    // One creative has a relative picture and the other a full address and no click address. The
    // relative one is resolved by now and must come through the second parse unchanged.
    const auto first = Parse({Creative("a"), Creative("b", "https://cdn.example.com/b.png", "")});
    std::vector<HouseAdCreative> again;
    std::string error;
    ASSERT_TRUE(HouseAdCreative::ParseCatalog(HouseAdCreative::CatalogText(first), "", &again, &error)) << error;
    EXPECT_EQ(again, first);
}

}  // namespace
