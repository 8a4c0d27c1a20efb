/*
 * Validates the optional language of a start command, turns it into an ordered list of
 * dictionaries and starts the desktop's spell checking with that list.
 */
#include "services/spelling/spelling_service.hpp"

#include <algorithm>
#include <regex>

namespace qm {

std::vector<std::string> SpellingService::languages_for(const std::string& language) {
  // Mexican Spanish unless the novel says otherwise, the other Spanish dictionaries and English.
  std::vector<std::string> languages = {"es_MX", "es_ES", "es", "en_US"};
  if (language.empty()) return languages;
  std::string name = language;
  std::replace(name.begin(), name.end(), '-', '_');
  // Removing the name before putting it in front keeps the list free of duplicates: "es-ES" gives
  // es_ES, es_MX, es, en_US, while "fr" gives fr and then all four defaults.
  languages.erase(std::remove(languages.begin(), languages.end(), name), languages.end());
  languages.insert(languages.begin(), name);
  return languages;
}

std::vector<CommandSpec> SpellingService::commands() {
  return {
      {"start", false,
       [this](Invocation& inv) {
         std::string language;
         if (const json* value = inv.arg_optional("language")) {
           static const std::regex tag("[a-z]{2,3}([-_][A-Z]{2})?");
           // The type is tested first because get<std::string>() throws on other JSON types. The
           // whole text must match, so "es" and "es_MX" pass and "es-mx" does not.
           if (!value->is_string() || !std::regex_match(value->get<std::string>(), tag))
             inv.invalid_arg("language", "expected a language tag such as es-MX");
           language = value->get<std::string>();
         }
         env_.desktop->start_spell_checking(languages_for(language));
         return Payload::null();
       }},
  };
}

}  // namespace qm
