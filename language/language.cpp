/*
 * Keeps the message language in one process-wide atomic and looks up English texts in a hash table
 * built from the generated rows. tr reads the language at each call, so a change affects later
 * calls only.
 */
#include "language.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "english_messages.h"

namespace {

// The environment is read once, at first use; a later change of ZELVAN_LANG has no effect.
std::atomic<Language>& ChosenLanguage() {
    static std::atomic<Language> language{LanguageOfEnvironment().value_or(Language::kFrench)};
    return language;
}

}  // namespace

std::optional<Language> LanguageOfEnvironment() {
    const char* value = std::getenv("ZELVAN_LANG");
    if (value && std::strcmp(value, "en") == 0)
        return Language::kEnglish;
    if (value && std::strcmp(value, "fr") == 0)
        return Language::kFrench;
    return std::nullopt;
}

Language MessageLanguage() {
    return ChosenLanguage().load();
}

void SetMessageLanguage(Language language) {
    ChosenLanguage().store(language);
}

const char* Messages::tr(const char* french) {
    if (MessageLanguage() == Language::kFrench)
        return french;
    // Built once, at the first call made in English. The keys view the table's own literals, so no
    // text is copied.
    static const std::unordered_map<std::string_view, const char*> english = [] {
        std::unordered_map<std::string_view, const char*> table;
        for (std::size_t i = 0; i < kEnglishMessageCount; ++i)
            table.emplace(kEnglishMessages[i].french, kEnglishMessages[i].english);
        return table;
    }();
    const auto it = english.find(french);
    // A text without a translation is shown in French.
    return it == english.end() ? french : it->second;
}
