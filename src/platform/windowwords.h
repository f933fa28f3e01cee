#pragma once
#include <QString>
#include <QTranslator>
#include <span>
#include <string_view>

#include "common/catalogue.h"
#include "common/languages.h"

namespace melvora {

// The windows' fixed texts (titles, frames, tips) in the pupil's language,
// through Qt Linguist: translations/melvora_*.ts, built into the program.
// Italian is the source and needs no file.
class WindowWords {
public:
    // Installs the translations of `language` for the windows made from now
    // on, in place of those of a language before; false when its file is not
    // in the program (the windows then stay Italian).
    bool use(Language language);

private:
    QTranslator own_;
    QTranslator qt_;  // Qt's own words: the message box's buttons
    bool installed_ = false;
    bool qtInstalled_ = false;
};

// A fixed text of a window as shown: its translation when one is installed.
QString shownText(std::string_view text);

// A caption of a layout table as shown: the pupil's words for the keys,
// tasks and captions of the logic's catalogue, else its translation.
QString captionText(std::string_view text);

// A menu entry's text from its Italian caption, with the letter that opens
// it by Alt: the Italian one in every language (as the keys' letters),
// underlined where the caption begins with it, else shown after it, "(&A)".
QString menuText(std::string_view italian, char letter);

// The pupil's words in the windows made from now on (Italian until a
// language is used).
const Words& windowLanguageWords();

// The fixed texts the translations cover, as lupdate finds them.
std::span<const char* const> translatedWindowTexts();

}  // namespace melvora
