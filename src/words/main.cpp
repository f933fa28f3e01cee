// Prints everything the program can say in each language, one phrase a line
// after the voice that reads it: "VOICE<TAB>phrase". The voice tests read
// the list aloud, phrase by phrase.
#include <iostream>

#include "common/catalogue.h"

int main() {
    for (const melvora::LanguageInfo& info : melvora::languages())
        for (const std::string& phrase : melvora::everythingSaid(melvora::wordsOf(info.language)))
            std::cout << info.espeakVoice << '\t' << phrase << '\n';
    return std::cout ? 0 : 1;
}
