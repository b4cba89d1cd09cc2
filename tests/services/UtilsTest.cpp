/*
 * Exercises the service helpers for bundle ids, versions, languages, dates, numbers, AES text
 * encryption and event JSON, plus the device facts several of them read. Inputs reach the helpers
 * as arguments and through static state: overrides in platform::Device, values in
 * platform::Settings and a fixed time in SystemUtils. A test that sets one of these has to undo it
 * before it ends, or later tests in the same process would see it. Failures that a helper reports
 * by log are checked with a LogCapture made before the calls. Tables of cases stream their input
 * into the assertion, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "services/AES.h"
#include "services/MathUtils.h"
#include "services/SystemUtils.h"
#include "services/ToolsUtils.h"

using namespace Pebblin;
using namespace std::chrono;

namespace {

// Keeps every log line written while it is in scope. Use it as a plain local and do not copy it:
// the listener holds this object's address, and a copy would remove the same handle again.
class LogCapture {
public:
    LogCapture() {
        platform::Log::SetEcho(false);
        // The view may point at a buffer that ends with the callback, so the line is stored as a
        // string of its own.
        handle_ = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The body runs before the members are destroyed, so the listener is gone by the time the
    // vector it fills goes away.
    ~LogCapture() { platform::Log::RemoveListener(handle_); }
    // Matches a part of a line, so callers give just the fixed start of a message and leave out
    // the variable error text.
    bool Contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int handle_;
};

// Noon is the default hour so that a time from here differs from the midnight that text with a
// date alone parses to; rows expecting midnight pass 0.
SystemUtils::DateTime At(int y, unsigned m, unsigned d, int h = 12) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h};
}

}  // namespace

TEST(SystemUtils, BundleIdAndVersionCodes) {
    platform::Device::SetBundleId("air.com.pebblin.slidehaul");
    EXPECT_EQ(SystemUtils::GetBundleID(), "com.pebblin.slidehaul");
    platform::Device::ResetOverrides();
    // The prefix goes only from the front: "air." inside the id stays, and an id that is nothing
    // but the prefix becomes empty.
    EXPECT_EQ(SystemUtils::GetBundleID("com.air.game"), "com.air.game");
    EXPECT_EQ(SystemUtils::GetBundleID("air."), "");

    LogCapture log;
    struct Case {
        const char* version;
        int32_t code;
    };
    // Each part is a base-1000 digit: 1.2.3 is 1 * 1000000 + 2 * 1000 + 3 = 1002003, and 2.10 is 2
    // * 1000 + 10 = 2010. An empty or non-numeric part gives -1, and so does 3000.0.0.0, whose
    // 3000 * 1000000000 does not fit an int32_t.
    const Case cases[] = {{"1.2.3", 1002003}, {"1.0", 1000}, {"2.10", 2010}, {"1.2.3.4", 1002003004},
                          {"7", 7},           {"1.b.3", -1}, {"", -1},       {"1..2", -1},
                          {"3000.0.0.0", -1}};
    for (const Case& c : cases) EXPECT_EQ(SystemUtils::ConvertVersionStringToCode(c.version), c.code) << c.version;
    // Checked once after the table, so this shows that some bad row was logged, not which one.
    EXPECT_TRUE(log.Contains("string parameter couldn't be converted into an int"));
    EXPECT_TRUE(log.Contains("CHECKED and CAUGHT: "));
    // The way back splits by thousands into three parts, filling in a leading zero: 10020 is 0, 10
    // and 20. The separator is an underscore, so the result is not text that
    // ConvertVersionStringToCode is shown to read.
    EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(1002003), "1_2_3");
    EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(10020), "0_10_20");
}

TEST(SystemUtils, LanguageCodes) {
    struct Case {
        const char* culture;
        const char* code;
    };
    // Either separator after the language is accepted. Some codes are mapped and not just cut off:
    // nb gives no, hr gives sr, and zh and sw give en.
    const Case cases[] = {{"de_DE", "de"}, {"pt-BR", "pt"}, {"nb_NO", "no"},      {"he_IL", "he"}, {"hr_HR", "sr"},
                          {"af_ZA", "af"}, {"vi_VN", "vi"}, {"zh_CN", "en"},      {"zh_TW", "en"}, {"sw_KE", "en"},
                          {"en_US", "en"}, {"ja_JP", "ja"}, {"zh_Hant_HK", "en"}, {"fo_FO", "fo"}};
    for (const Case& c : cases) {
        platform::Device::SetCulture(std::string(c.culture));
        EXPECT_EQ(SystemUtils::GetSystemLanguageISOCode(), c.code) << c.culture;
    }
    // Set as a language and not through a culture, Chinese gives zh, although the three zh
    // cultures above give en. Keep the two routes apart when changing the mapping.
    platform::Device::SetLanguage(platform::SystemLanguage::Chinese);
    EXPECT_EQ(SystemUtils::GetSystemLanguageISOCode(), "zh");
    platform::Device::SetLanguage(platform::SystemLanguage::Unknown);
    EXPECT_EQ(SystemUtils::GetSystemLanguageISOCode(), "en");
    platform::Device::ResetOverrides();
}

TEST(SystemUtils, DatesAcrossCulturesAndSwappedDays) {
    LogCapture log;
    const auto now = At(2024, 10, 24);
    // The rows depend on how far a date lies from the present, so the time is pinned; with the
    // real clock their expected values would change from day to day.
    SystemUtils::SetNowForTests(now);
    // No row names a date in 2000, so getting this value back proves that the fallback was used.
    const auto fallback = At(2000, 1, 1);
    struct Case {
        const char* culture;
        const char* text;
        SystemUtils::DateTime expected;
    };
    // Distances count from noon on 24 October. Midnight on 28 October is 3.5 days ahead and is
    // kept; midnight on 3 November is 9.5 days ahead, so day and month change places. The text
    // ending in Z keeps its 08:30 as UTC.
    const Case cases[] = {
        {"en_US", "10/20/2024", At(2024, 10, 20, 0)},
        {"de_DE", "20.10.2024", At(2024, 10, 20, 0)},
        {"en_US", "2024-10-20T08:30:00Z", At(2024, 10, 20, 8) + minutes{30}},
        // Ten days ahead, 3 November: read as 11 March instead.
        {"en_US", "11/3/2024", At(2024, 3, 11, 0)},
        {"de_DE", "3.11.2024", At(2024, 3, 11, 0)},
        // Ten days ahead with day 25: there is no month 25.
        {"en_GB", "25/11/2024", fallback},
        // Less than a week ahead is taken as it is.
        {"en_US", "10/28/2024", At(2024, 10, 28, 0)},
        {"en_US", "not a date", fallback},
    };
    for (const Case& c : cases) {
        platform::Device::SetCulture(std::string(c.culture));
        EXPECT_EQ(SystemUtils::DateTimeParse(c.text, fallback), c.expected) << c.culture << " " << c.text;
    }
    // The row with day 25 leads to the first message, as its swap has no valid month; the text
    // that is no date leads to the second.
    EXPECT_TRUE(log.Contains("GetValidatedDate failed to retrieve alternative date with error: "));
    EXPECT_TRUE(log.Contains("DateTime parse failed with error: "));

    // A culture that cannot read the text falls back to one that can, and that
    // one is remembered.
    SystemUtils::current_culture.reset();
    platform::Device::SetCulture(std::string("en_US"));
    EXPECT_EQ(SystemUtils::DateTimeParse("20.10.2024", fallback), At(2024, 10, 20, 0));
    // The remembered culture was cleared just before the parse, so a value here comes from that
    // parse and not from the table above.
    EXPECT_TRUE(SystemUtils::current_culture.has_value());
    EXPECT_EQ(SystemUtils::DateTimeParse("garbage"), now) << "one-argument form defaults to now";
    platform::Device::ResetOverrides();
    // Takes the pinned time away again; ResetOverrides covers the device and not this clock.
    SystemUtils::SetNowForTests(std::nullopt);
}

TEST(MathUtils, ParseDoubleAcrossCultures) {
    LogCapture log;
    struct Case {
        const char* culture;
        const char* text;
        double expected;
    };
    // A lone comma is a decimal sign even under en_US. Where both signs occur the later one is the
    // decimal, so 1,234.5 and 1.234,5 are both 1234.5. Brackets or a trailing minus make a number
    // negative. No valid row equals 7, so a 7 means the fallback.
    const Case cases[] = {
        {"en_US", "1.5", 1.5},          {"en_US", "1,5", 1.5},           {"de_DE", "1.5", 1.5},
        {"de_DE", "1,5", 1.5},          {"en_US", "", 7},                {"en_US", "  -2.25e3 ", -2250},
        {"en_US", "(4)", -4},           {"en_US", "3-", -3},             {"en_US", "1,234.5", 1234.5},
        {"de_DE", "1.234,5", 1234.5},   {"en_US", "1.234,5", 1234.5},    {"en_US", "abc", 7},
        {"fr_FR", "1703334567,123", 1703334567.123},
    };
    for (const Case& c : cases) {
        platform::Device::SetCulture(std::string(c.culture));
        EXPECT_DOUBLE_EQ(MathUtils::ParseDouble(c.text, 7), c.expected) << c.culture << " '" << c.text << "'";
    }
    EXPECT_TRUE(log.Contains("ParseDouble parse failed with error: "));
    // The text NaN counts as unusable and gives the fallback, which keeps a value that compares
    // unequal to itself out of the callers.
    EXPECT_EQ(MathUtils::ParseFloat("NaN", 2.0f), 2.0f);
    EXPECT_EQ(MathUtils::ParseFloat("0,25", 2.0f), 0.25f);
    EXPECT_TRUE(log.Contains("ParseFloat parse failed with error: ") || MathUtils::ParseFloat("x", 1.0f) == 1.0f);
    platform::Device::ResetOverrides();
}

TEST(MathUtils, FormattingReadsBackInEveryCulture) {
    // Picked for the edges of a double: -0.1 has no exact binary form, 1e21 is written with an
    // exponent, and 5e-324 is the smallest positive value.
    const double values[] = {1.5, -0.1, 1703334567.123, 1e21, 5e-324, 0.0, 12.0};
    for (const char* writer : {"en_US", "de_DE", "fr_FR", "ar_EG", "hi_IN", "fa_IR"}) {
        for (const char* reader : {"en_US", "de_DE"}) {
            for (double value : values) {
                const std::string text = MathUtils::FormatDouble(value, writer);
                platform::Device::SetCulture(std::string(reader));
                // Compared exactly, not within a tolerance, so the text must carry enough digits
                // to restore the same double. The fallback -99 is not among the values, so a
                // failed parse cannot pass.
                EXPECT_EQ(MathUtils::ParseDouble(text, -99), value) << writer << " wrote " << text;
            }
        }
    }
    // The round trip would still pass if writer and reader changed together, so the exact spelling
    // is fixed here as well.
    EXPECT_EQ(MathUtils::FormatDouble(1.5, "de_DE"), "1,5");
    EXPECT_EQ(MathUtils::FormatDouble(1.5, "en_US"), "1.5");
    EXPECT_EQ(MathUtils::FormatDouble(1e21, "en_US"), "1E+21");
    platform::Device::ResetOverrides();
}

TEST(AES, RoundTripWithDefaultsFromSettings) {
    platform::Settings::Clear();
    // The marker words in these three values are what the log check at the end searches for;
    // change them together.
    platform::Settings::SetString("aes_default_password", "test-only password, not the build's real one 123456");
    platform::Settings::SetString("aes_default_salt", "test-only salt text, not the build's real one 1234567");
    // Sixteen bytes, the AES block size, which CBC needs for its initialization vector.
    platform::Settings::SetString("aes_default_iv", "TestOnlyIv012345");
    LogCapture log;
    // Includes two-byte UTF-8 characters, so bytes above 0x7F have to survive the trip too.
    const std::string plain = "consent=1;\xC3\xA9t\xC3\xA9";
    const std::string cipher = Cryptography::AES::Encrypt(plain);
    EXPECT_NE(cipher, plain);
    EXPECT_EQ(Cryptography::AES::Decrypt(cipher), plain);
    EXPECT_EQ(Cryptography::AES::Decrypt(Cryptography::AES::EncryptToBytes(plain)), plain);
    EXPECT_EQ(Cryptography::AES::Encrypt(""), Cryptography::AES::Encrypt("")) << "deterministic for fixed material";
    EXPECT_NE(Cryptography::AES::Encrypt(plain, "other password"), cipher);
    EXPECT_THROW(Cryptography::AES::Decrypt("never enciphered"), Cryptography::CipherError);
    // Well-formed base64, unlike the text before it, so the error has to come from a later stage
    // than decoding.
    EXPECT_THROW(Cryptography::AES::Decrypt(std::string("AAAAAAAAAAAAAAAAAAAAAA==")), Cryptography::CipherError);
    // A wrong key is noticed by the padding, which can match by chance for about one key in 256.
    // All inputs are fixed here, so the outcome is the same on each run; new values could need
    // another wrong password.
    EXPECT_THROW(Cryptography::AES::Decrypt(cipher, "wrong password"), Cryptography::CipherError);
    // This vector has 8 bytes where 16 are needed.
    EXPECT_THROW(Cryptography::AES::Encrypt(plain, "", "", "short iv"), Cryptography::CipherError);
    // Comes after the failing calls so that the lines they log are searched too.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("test-only"), std::string::npos) << "key material logged: " << line;
        EXPECT_EQ(line.find("TestOnlyIv"), std::string::npos) << "key material logged: " << line;
    }
    platform::Settings::Clear();
}

// A known answer computed independently with the openssl command line:
// (key from PBKDF2-HMAC-SHA1 in Python, then "openssl enc -aes-256-cbc -K -iv").
TEST(AES, EachPasswordAndSaltKeepsItsOwnKeyWhenTheyAlternate) {
    const std::string iv = "0123456789abcdef";
    const std::string first = Cryptography::AES::Encrypt("hello", "password", "saltsalt", iv);
    const std::string other_salt = Cryptography::AES::Encrypt("hello", "password", "pepperpepper", iv);
    const std::string other_password = Cryptography::AES::Encrypt("hello", "passw0rd", "saltsalt", iv);
    EXPECT_NE(first, other_salt);
    EXPECT_NE(first, other_password);
    // Repeats the first call after two others with a different salt and password; a derived key
    // remembered without either of them would give another result here.
    EXPECT_EQ(Cryptography::AES::Encrypt("hello", "password", "saltsalt", iv), first);
    EXPECT_EQ(Cryptography::AES::Decrypt(other_salt, "password", "pepperpepper", iv), "hello");
    // The wrong key either fails the padding check or gives other bytes.
    std::string wrong;
    // Both outcomes are accepted: after an exception the string stays empty, which also differs
    // from the plain text.
    try {
        wrong = Cryptography::AES::Decrypt(other_salt, "password", "saltsalt", iv);
    } catch (const Cryptography::CipherError&) {
    }
    EXPECT_NE(wrong, "hello");
}

TEST(AES, KnownAnswerAndMissingSettings) {
    platform::Settings::Clear();
    // A change to the key derivation, mode or encoding could still pass a round trip, but would
    // alter this text and leave older ciphertexts unreadable.
    EXPECT_EQ(Cryptography::AES::Encrypt("hello", "password", "saltsalt", "0123456789abcdef"),
              "J0pq1ZBF5OJsqogRJMKYqg==");
    // Written out instead of EXPECT_THROW because the message is checked: it must name the setting
    // that is absent.
    try {
        Cryptography::AES::Encrypt("hello");
        ADD_FAILURE() << "no error without the build settings";
    } catch (const Cryptography::CipherError& e) {
        EXPECT_NE(std::string(e.what()).find("aes_default_password"), std::string::npos);
    }
}

TEST(ToolsUtils, ParseEventJson) {
    auto event = Tools::Utils::ParseEventJson(R"({"key":"OnConsent","value":"granted"})");
    EXPECT_EQ(event.key, "OnConsent");
    EXPECT_EQ(event.value, "granted");
    // A value that is not a string arrives as its text, here "3".
    event = Tools::Utils::ParseEventJson(R"({"key":"Count","value":3})");
    EXPECT_EQ(event.value, "3");
    // Text that is no JSON does not throw; it gives an event with an empty key.
    event = Tools::Utils::ParseEventJson("not json");
    EXPECT_EQ(event.key, "");
    EXPECT_STREQ(Tools::Utils::ANDROID_NATIVE_BRIDGE_CLASS, "com.pebblin.tools.host.HostBridge");
}

TEST(Device, FactsDefaultFromSettingsAndAreInjectable) {
    platform::Settings::Clear();
    platform::Settings::Merge(nlohmann::json{{"bundle_id", "com.pebblin.slidehaul"}, {"app_version", "1.4.2"}, {"platform", "android"}});
    // An override wins over a setting, so leftovers from another test would hide the values merged
    // above.
    platform::Device::ResetOverrides();
    EXPECT_EQ(platform::Device::BundleId(), "com.pebblin.slidehaul");
    EXPECT_EQ(platform::Device::AppVersion(), "1.4.2");
    EXPECT_EQ(platform::Device::Platform(), "android");
    // Without an override or a setting: the screen the game draws on.
    EXPECT_EQ(platform::Device::ScreenWidth(), platform::Screen::width);
    EXPECT_EQ(platform::Device::ScreenHeight(), platform::Screen::height);
    // The settings keep their first values from here on, so the new answers can only come from the
    // overrides.
    platform::Device::SetBundleId(std::string("com.other"));
    platform::Device::SetAppVersion(std::string("2.0"));
    platform::Device::SetPlatform(std::string("ios"));
    platform::Device::SetScreenSize(800, 600);
    platform::Device::SetReachability(platform::NetworkReachability::NotReachable);
    platform::Device::SetCulture(std::string("fr_CA"));
    EXPECT_EQ(platform::Device::BundleId(), "com.other");
    EXPECT_EQ(platform::Device::AppVersion(), "2.0");
    EXPECT_EQ(platform::Device::Platform(), "ios");
    EXPECT_EQ(platform::Device::ScreenWidth(), 800);
    EXPECT_EQ(platform::Device::ScreenHeight(), 600);
    EXPECT_EQ(platform::Device::Reachability(), platform::NetworkReachability::NotReachable);
    // No language was set: it follows from the culture fr_CA.
    EXPECT_EQ(platform::Device::Language(), platform::SystemLanguage::French);
    platform::Device::ResetOverrides();
    platform::Settings::Clear();
}
