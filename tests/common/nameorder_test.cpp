// Names in the order a teacher sorts a class list, whatever letters they
// hold: accents and case after the letters, apostrophes left out, letters
// beyond Latin-1 among their plain ones.
#include "common/nameorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace melvora::names {
namespace {

TEST(NameOrder, AClassListInItsOrder) {
    const std::vector<std::string> sorted = {
        "Anna",        "anna",         "Bruno",     "D'Angelo",
        "Dario",       "De Luca",      "Del Monte", "\u0110or\u0111e",
        "Emile",       "\u00c9mile",   "Erica",     "\u00c8rica",
        "Ines",        "\u0141ucja",   "Marta",     "Nicol\u00f2",
        "\u0218tefan", "Ugo",          "\u017dana", "Zoe",
        "Zo\u00eb",    "\u674e\u660e",
    };
    std::vector<std::string> names = sorted;
    for (int round = 0; round < 3; ++round) {
        std::rotate(names.begin(), names.begin() + 7, names.end());
        std::reverse(names.begin(), names.begin() + 5);
        std::stable_sort(names.begin(), names.end(),
                         [](const auto& a, const auto& b) { return comesBefore(a, b); });
        EXPECT_EQ(names, sorted);
    }
}

TEST(NameOrder, TheKeysOfOneLetterEach) {
    struct Case {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"D'Angelo", "dangelo"},
        {"D\u2019Angelo", "dangelo"},
        {"\u0110or\u0111e", "dorde"},
        {"\u00c9mile", "emile"},
        {"E\u0301mile", "emile"},  // the accent written after its letter
        {"Nicol\u00f2", "nicolo"},
        {"Zo\u00eb", "zoe"},
        {"Stra\u00dfe", "strasse"},
        {"\u00c6sa", "aesa"},
        {"\u0152dipe", "oedipe"},
        {"Anna-Maria", "anna maria"},
        {"\u0218tefan \u021aurcanu", "stefan turcanu"},
        {"Nguy\u1ec5n", "nguyen"},
        {"\u0141ucja", "lucja"},
        {"\u00d8ystein", "oystein"},
        {"\u674e\u660e", "\u674e\u660e"},
    };
    for (const Case& c : cases) EXPECT_EQ(collationKey(c.name), c.key) << c.name;
}

}  // namespace
}  // namespace melvora::names
