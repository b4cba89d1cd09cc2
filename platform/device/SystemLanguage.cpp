/*
 * Maps a culture name to one of the SystemLanguage values. The name is first split into language
 * and script by Cultures, so spelling and region are dealt with there and only the bare code is
 * compared here. Chinese is decided by script, and other languages come from a table.
 */
#include "platform/device/SystemLanguage.h"

#include <string>

#include "platform/device/Cultures.h"

namespace platform {

SystemLanguage LanguageOfCulture(std::string_view culture) {
    std::string language, script;
    // A name that is no culture ends here, before the two strings are used.
    if (!Cultures::LanguageAndScript(std::string(culture), &language, &script)) return SystemLanguage::Unknown;
    // Chinese is the one language split by script, so it is handled before the table and has no
    // entry there. With ICU "zh_TW" gives the script Hant and so ChineseTraditional; plain Chinese
    // is left for any other script or none.
    if (language == "zh") {
        if (script == "Hans") return SystemLanguage::ChineseSimplified;
        if (script == "Hant") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Several codes may share a value: "iw" and "in" are the older codes of Hebrew and Indonesian,
    // and "no", "nb" and "nn" all give Norwegian.
    static const Entry table[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    // The comparison is exact, so codes must be entered in lower case, as Cultures returns them.
    for (const Entry& e : table)
        if (language == e.code) return e.language;
    // A valid culture whose language has no entry also ends as Unknown.
    return SystemLanguage::Unknown;
}

}  // namespace platform
