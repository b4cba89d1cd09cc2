// The platform's language enumeration. Values 0 to 39 are fixed (stored and
// mapped to codes by the services); the Chinese scripts and Unknown follow.
#pragma once

#include <string_view>

namespace platform {

enum class SystemLanguage : int {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
    Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

// From a culture name such as "de_DE", "pt-BR" or "zh_Hant_TW".
SystemLanguage LanguageOfCulture(std::string_view culture);

}  // namespace platform
