#pragma once

#include <optional>

// The language of the program's texts: French, as they are written in the sources, or
// English, from the translations of res/translations/zelvan_en.ts.
enum class Language { kFrench, kEnglish };

// The language ZELVAN_LANG asks for ("en" or "fr"); none when it is unset or names another.
std::optional<Language> LanguageOfEnvironment();

// The language of the messages below: ZELVAN_LANG's, French without it, until the window
// program sets the one its user chose.
Language MessageLanguage();
void SetMessageLanguage(Language language);

namespace Messages {

// A message of the command lines and of the file formats in the message language: the
// French text itself, or its English translation. The text must be a literal, for lupdate
// collects it into the catalogue (context "Messages"). A message holding values is a pattern
// with %1, %2 ... filled by Messages::Format (message_format.h).
const char* tr(const char* french);
// Marks a text of a constant for lupdate; Messages::tr translates it where it is shown.
constexpr const char* Mark(const char* french) {
    return french;
}

}  // namespace Messages
