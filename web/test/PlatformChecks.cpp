// The web build's own implementations behind the platform interfaces -
// cultures over Intl, ciphers over mbed TLS, float texts over snprintf -
// checked through the services that use them, with the answers the desktop
// tests expect from ICU and OpenSSL. Built by emscripten and run by node;
// prints one line per case and the test runner's summary line.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/net/Cipher.h"
#include "services/AES.h"
#include "services/MathUtils.h"
#include "services/SystemUtils.h"

namespace {

using Pebblin::MathUtils;
using Pebblin::SystemUtils;
using namespace std::chrono;

// One named case. An exception other than those a case catches itself would end the whole run.
struct Check {
    std::string name;
    std::function<std::string()> run;  // empty when it holds, else what was seen
};

// Builds a UTC time at a whole hour. The default is noon, while the parsed dates below are
// expected at midnight, so a fallback and a parsed date differ in the hour too.
SystemUtils::DateTime At(int y, unsigned m, unsigned d, int h = 12) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h};
}

std::string Shortest(double v) {
    char buffer[64];
    auto r = platform::ToChars(buffer, buffer + sizeof buffer, v);
    // The length comes from the returned end pointer, so the text needs no terminating zero.
    return std::string(buffer, r.ptr);
}

// Only builds the list; nothing is checked until main calls each run. The table rows are captured
// by value because the tables are gone by then, while their text pointers refer to literals that
// last.
std::vector<Check> Checks() {
    std::vector<Check> checks;
    struct Number {
        const char* culture;
        const char* text;
        double expected;
    };
    // The same number appears with the point and comma swapped between cultures: "1,234.5" and
    // "1.234,5" both have to give 1234.5. Spaces, a sign and an exponent are covered as well.
    for (const Number& c : std::vector<Number>{{"en_US", "1.5", 1.5},
                                               {"de_DE", "1,5", 1.5},
                                               {"en_US", "1,234.5", 1234.5},
                                               {"de_DE", "1.234,5", 1234.5},
                                               {"en_US", "  -2.25e3 ", -2250},
                                               {"fr_FR", "1703334567,123", 1703334567.123},
                                               {"en_US", "abc", 7}}) {
        checks.push_back({std::string("number '") + c.text + "' in " + c.culture, [c]() -> std::string {
                              platform::Device::SetCulture(std::string(c.culture));
                              // 7 is the fallback. Only the "abc" row expects it, so a failed
                              // parse cannot pass for a good one in the other rows.
                              const double v = MathUtils::ParseDouble(c.text, 7);
                              // Compared exactly, so an error in even the last bit fails the case.
                              return v == c.expected ? "" : "read " + Shortest(v);
                          }});
    }
    checks.push_back({"decimal comma written for de_DE only", []() -> std::string {
                          // The culture is passed in here, so this case does not depend on the
                          // device's culture.
                          const std::string de = MathUtils::FormatDouble(1.5, "de_DE"), en = MathUtils::FormatDouble(1.5, "en_US");
                          return de == "1,5" && en == "1.5" ? "" : de + " / " + en;
                      }});
    struct Date {
        const char* culture;
        const char* text;
        SystemUtils::DateTime expected;
    };
    const auto fallback = At(2000, 1, 1);
    // The current time is fixed at 24 October 2024. Read month first, "11/3/2024" would be 3
    // November, which lies ahead, and 11 March is expected instead. 25 November lies ahead too,
    // but there is no month 25 to swap to, so the fallback is expected.
    for (const Date& c : std::vector<Date>{{"en_US", "10/20/2024", At(2024, 10, 20, 0)},
                                           {"de_DE", "20.10.2024", At(2024, 10, 20, 0)},
                                           {"en_US", "11/3/2024", At(2024, 3, 11, 0)},
                                           {"en_GB", "25/11/2024", fallback},
                                           {"en_US", "not a date", fallback}}) {
        checks.push_back({std::string("date '") + c.text + "' in " + c.culture, [c, fallback]() -> std::string {
                              SystemUtils::SetNowForTests(At(2024, 10, 24));
                              platform::Device::SetCulture(std::string(c.culture));
                              const auto got = SystemUtils::DateTimeParse(c.text, fallback);
                              // The fixed time is cleared here, before the result is judged, so it
                              // cannot carry over into later cases. The culture is reset by main.
                              SystemUtils::SetNowForTests(std::nullopt);
                              // A failure is shown in hours since 1970, so a date that is one day
                              // off differs by 24.
                              return got == c.expected ? "" : "read " + std::to_string(duration_cast<hours>(got.time_since_epoch()).count()) + " h";
                          }});
    }
    checks.push_back({"languages of cultures", []() -> std::string {
                          using platform::SystemLanguage;
                          // Covers both separators, underscore and hyphen, and two cultures that
                          // share a language code and are told apart by region alone.
                          const bool ok = platform::LanguageOfCulture("de_DE") == SystemLanguage::German &&
                                          platform::LanguageOfCulture("pt-BR") == SystemLanguage::Portuguese &&
                                          platform::LanguageOfCulture("zh_TW") == SystemLanguage::ChineseTraditional &&
                                          platform::LanguageOfCulture("zh_CN") == SystemLanguage::ChineseSimplified;
                          return ok ? "" : "a language differs";
                      }});
    checks.push_back({"AES known answer and round trip", []() -> std::string {
                          namespace C = Pebblin::Cryptography;
                          // All inputs are fixed, so the result is too. The five bytes of "hello"
                          // fill one padded block of 16, which is 24 characters in Base64.
                          const std::string cipher = C::AES::Encrypt("hello", "password", "saltsalt", "0123456789abcdef");
                          if (cipher != "J0pq1ZBF5OJsqogRJMKYqg==") return "enciphered " + cipher;
                          if (C::AES::Decrypt(cipher, "password", "saltsalt", "0123456789abcdef") != "hello") return "no round trip";
                          try {
                              C::AES::Decrypt(cipher, "wrong password", "saltsalt", "0123456789abcdef");
                              // Reached only if no exception came, which is the failure here: the
                              // case holds when CipherError is thrown.
                              return "a wrong password deciphered";
                          } catch (const C::CipherError&) {
                              return "";
                          }
                      }});
    checks.push_back({"SHA-512 of abc", []() -> std::string {
                          const auto d = platform::Cipher::Sha512("abc");
                          // The digest is compared as Base64, where its 64 bytes take 88
                          // characters.
                          const std::string b64 = platform::Cipher::ToBase64(d.data(), d.size());
                          return b64 == "3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q86A4qmslPpUyknw==" ? "" : b64;
                      }});
    checks.push_back({"shortest float texts", []() -> std::string {
                          // The expected texts use whichever notation is shorter: 0.0001 takes six
                          // characters and 1e-04 five, while the 20-digit number is shorter
                          // written out than with an exponent. 5e-324 is the smallest positive
                          // double.
                          const std::string got = Shortest(0.1) + " " + Shortest(1e21) + " " + Shortest(89408504750003208192.0) + " " +
                                                  Shortest(5e-324) + " " + Shortest(0.0001);
                          return got == "0.1 1e+21 89408504750003208192 5e-324 1e-04" ? "" : got;
                      }});
    return checks;
}

}  // namespace

int main() {
    platform::Log::SetEcho(false);
    const std::vector<Check> checks = Checks();
    int failed = 0;
    for (size_t i = 0; i < checks.size(); ++i) {
        const std::string why = checks[i].run();
        // Cases leave their culture set, so it is reset after each one; otherwise the next case
        // would run under it.
        platform::Device::ResetOverrides();
        if (!why.empty()) ++failed;
        std::printf("%zu/%zu Test #%zu: %s ... %s\n", i + 1, checks.size(), i + 1, checks[i].name.c_str(), why.empty() ? "Passed" : "***Failed");
        if (!why.empty()) std::printf("    %s\n", why.c_str());
    }
    // The percentage is cut to a whole number: with 1 of 17 failed, 1600 / 17 prints as 94. The
    // list must not be empty, as its size is the divisor.
    std::printf("\n%d%% tests passed, %d tests failed out of %zu\n", static_cast<int>(100 * (checks.size() - failed) / checks.size()),
                failed, checks.size());
    // The exit code tells the calling script whether any case failed.
    return failed ? 1 : 0;
}
