#pragma once
#include <string>
#include <string_view>

namespace melvora::settings {

// The manual page's words from the table of choices, in roff: one entry per
// choice for OPZIONI, and one line per choice for the settings file's
// example.
std::string manualChoices();
std::string manualExample();

// The manual page: `page` with the line "@SCELTE@" replaced by the choices
// and the line "@ESEMPIO@" by the example.
std::string manualPage(std::string_view page);

// Text as roff prints it: its hyphens, backslashes and accented letters
// escaped.
std::string roff(std::string_view text);

}  // namespace melvora::settings
