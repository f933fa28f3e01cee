/*
 * Fills the two marked lines of a roff page with text drawn from choiceRows(). manualPage() puts
 * in the option entries first and the settings example second. The table's words pass through
 * roff() on the way, so a hyphen or a backslash in them is printed and not taken as markup.
 */
#include "app/manualpage.h"

#include <array>
#include <utility>

#include "app/choicetable.h"

namespace melvora::settings {

namespace {

// The accented letters of the choices' words, as roff writes them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> accents{{
    {"\u00e0", "\\(`a"},
    {"\u00e8", "\\(`e"},
    {"\u00e9", "\\('e"},
    {"\u00ec", "\\(`i"},
    {"\u00f2", "\\(`o"},
    {"\u00f9", "\\(`u"},
    {"\u00c8", "\\(`E"},
    {"\u00cc", "\\(`I"},
}};

// Only the first match is looked at, and it must fill a whole line, new line included; otherwise
// the page comes back unchanged. The mark's new line goes with it, so `by` has to end its own last
// line.
std::string replacedLine(std::string_view page, std::string_view mark, const std::string& by) {
    const std::string line = std::string(mark) + "\n";
    const std::size_t at = page.find(line);
    if (at == std::string_view::npos || (at > 0 && page[at - 1] != '\n')) return std::string(page);
    return std::string(page.substr(0, at)) + by + std::string(page.substr(at + line.size()));
}

}  // namespace

std::string roff(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        bool done = false;
        // An accented letter is two bytes in UTF-8, so it is matched whole before single bytes are
        // looked at.
        for (const auto& [letter, escaped] : accents)
            if (text.starts_with(letter)) {
                out += escaped;
                text.remove_prefix(letter.size());
                done = true;
                break;
            }
        if (done) continue;
        if (text.front() == '-')
            out += "\\-";
        else if (text.front() == '\\')
            out += "\\e";
        else
            out += text.front();
        text.remove_prefix(1);
    }
    // A line of text never starts as a request.
    if (out.starts_with(".") || out.starts_with("'")) out = "\\&" + out;
    return out;
}

std::string manualChoices() {
    std::string text;
    for (const Choice& row : choiceRows()) {
        text += ".TP\n";
        // The quotes keep the value's name, with its leading blank, one argument of .BI.
        if (row.isYesNo())
            text += ".BR \\-\\-" + roff(row.key) + " [ =s\\(`i | no ]\n";
        else
            text += ".BI \\-\\-" + roff(row.key) + " \" " + roff(row.valueName) + "\"\n";
        text += roff(row.explanation) + "\n";
    }
    return text;
}

std::string manualExample() {
    std::string text = "[Generale]\n";
    for (const Choice& row : choiceRows()) text += roff(row.example) + "\n";
    return text;
}

std::string manualPage(std::string_view page) {
    return replacedLine(replacedLine(page, "@SCELTE@", manualChoices()), "@ESEMPIO@", manualExample());
}

}  // namespace melvora::settings
