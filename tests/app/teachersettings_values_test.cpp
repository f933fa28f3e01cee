// The values a teacher may give each choice, and what they come to.
#include <gtest/gtest.h>

#include "app/teachersettings.h"
#include "app/teachersettingsfixture.h"

namespace melvora::settings::settingstest {
namespace {

// Seconds as a teacher may type them, with what they come to.
TEST(TeacherSettings, ScanSecondsAcceptOnlyAPaceFromHalfASecondToTen) {
    struct Case {
        const char* text;
        // An empty optional means the text is refused. Out-of-range values are not pulled to the
        // nearest limit, so "11" gives nothing rather than 10000.
        std::optional<int> ms;
    };
    // Comma and point both mark decimals and neither groups thousands, so "10,000" is ten seconds,
    // 10000 ms. Digits past the third decimal pass only when zero: "7,1230" is 7123 ms, while
    // "2.0001" has no whole millisecond value and is refused. Both limits are included: 500
    // passes, 499 does not.
    const Case cases[] = {
        {"1.5", 1500},
        {"1,5", 1500},
        {" 2 ", 2000},
        {"0.5", 500},
        {"0,5", 500},
        {"10", 10000},
        {"10,000", 10000},
        {"1.25", 1250},
        {"3.", 3000},
        {".75", 750},
        {"7,1230", 7123},
        {"0000001", 1000},
        {"001,5", 1500},
        {"0.499", std::nullopt},
        {"0,4", std::nullopt},
        {"10.001", std::nullopt},
        {"11", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5s", std::nullopt},
        {"-1", std::nullopt},
        {"+2", std::nullopt},
        {"1.5.2", std::nullopt},
        {"1,,5", std::nullopt},
        {"1e1", std::nullopt},
        {".", std::nullopt},
        {"2.0001", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"nan", std::nullopt},
    };
    // The quotes around the text let a failure on "" be told from one on " ".
    for (const Case& c : cases) EXPECT_EQ(parseScanSeconds(c.text), c.ms) << '"' << c.text << '"';
}

TEST(TeacherSettings, YesAndNoInItalianAndInTheUsualWays) {
    struct Case {
        const char* text;
        // Three outcomes: yes, no and not understood. An optional holding false still tests as
        // true, so callers must look at the value inside it.
        std::optional<bool> value;
    };
    const Case cases[] = {
        {"s\u00ec", true},     {"S\u00cc", true},       {"si", true},
        {"SI", true},          {"true", true},          {" 1 ", true},
        {"on", true},          {"yes", true},           {"Vero", true},
        {"no", false},         {"No", false},           {"false", false},
        {"0", false},          {"off", false},          {"falso", false},
        {"", std::nullopt},    {"forse", std::nullopt}, {"2", std::nullopt},
        {"sii", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseYesNo(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(TeacherSettings, ScaleFromOneToThree) {
    struct Case {
        const char* text;
        // Whole percent, so two decimals are all that fit: "1,25" is 125, but "1.255" would be
        // 125.5 and is refused.
        std::optional<int> percent;
    };
    // Zeros past the second decimal do no harm, so "3,000" is 300, the upper limit; "3.01" would
    // be 301 and falls outside.
    const Case cases[] = {
        {"1", 100},
        {"1.5", 150},
        {"1,5", 150},
        {" 2 ", 200},
        {"3", 300},
        {"1,25", 125},
        {"2.50", 250},
        {"001", 100},
        {"3,000", 300},
        {"0.9", std::nullopt},
        {"3.01", std::nullopt},
        {"0", std::nullopt},
        {"4", std::nullopt},
        {"1.255", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1,5x", std::nullopt},
        {"grande", std::nullopt},
        {"1e0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseScale(c.text), c.percent) << '"' << c.text << '"';
}

// The ways in for other bodies: dwell seconds, switch names, and the two
// timings in whole milliseconds, as a teacher may write them.
TEST(TeacherSettings, DwellSwitchesAndTimingsAcceptOnlyWhatTheyShould) {
    struct Seconds {
        const char* text;
        std::optional<int> ms;
    };
    // Dwell stops at 5000 ms, half the scan pace's limit, so "5.001" is refused by one
    // millisecond.
    for (const Seconds& c :
         {Seconds{"1", 1000}, Seconds{"0,5", 500}, Seconds{"5", 5000}, Seconds{"2.25", 2250},
          Seconds{"0.4", std::nullopt}, Seconds{"5.001", std::nullopt}, Seconds{"", std::nullopt},
          Seconds{"uno", std::nullopt}})
        EXPECT_EQ(parseDwellSeconds(c.text), c.ms) << '"' << c.text << '"';

    struct Milliseconds {
        const char* text;
        // The caller gives the upper limit, itself accepted: 2000 passes under 2000, and 2001 does
        // not.
        int max;
        std::optional<int> ms;
    };
    // Unlike the seconds, zero is accepted here and decimals are not. The eleven-digit text is too
    // big for a 32-bit int and must be refused, not wrapped.
    for (const Milliseconds& c :
         {Milliseconds{"0", 2000, 0}, Milliseconds{" 250 ", 2000, 250}, Milliseconds{"2000", 2000, 2000},
          Milliseconds{"2001", 2000, std::nullopt}, Milliseconds{"3000", 3000, 3000},
          Milliseconds{"-5", 3000, std::nullopt}, Milliseconds{"1.5", 3000, std::nullopt},
          Milliseconds{"", 3000, std::nullopt}, Milliseconds{"99999999999", 3000, std::nullopt}})
        EXPECT_EQ(parseMilliseconds(c.text, c.max), c.ms) << '"' << c.text << '"';

    using Names = std::vector<std::string>;
    struct Switches {
        const char* text;
        std::optional<Names> names;
    };
    // Names come back in one fixed spelling, in the order typed: "f7" becomes "F7", yet "CLIC"
    // becomes "clic". One or two different names pass; a repeat, a third name or an empty item, as
    // in "F7,", refuses the whole list instead of keeping its good part.
    for (const Switches& c : {
             Switches{"F7", Names{"F7"}},
             Switches{"f7,f8", Names{"F7", "F8"}},
             Switches{"1, 2", Names{"1", "2"}},
             Switches{"space", Names{"Space"}},
             Switches{"Return,Space", Names{"Return", "Space"}},
             Switches{"CLIC", Names{"clic"}},
             Switches{"a", Names{"A"}},
             Switches{"F12", Names{"F12"}},
             Switches{"F13", std::nullopt},
             Switches{"F7,F7", std::nullopt},
             Switches{"1,2,3", std::nullopt},
             Switches{"", std::nullopt},
             Switches{",", std::nullopt},
             Switches{"F7,", std::nullopt},
             Switches{"Invio", std::nullopt},
             Switches{"Ctrl+F7", std::nullopt},
         })
        EXPECT_EQ(parseSwitches(c.text), c.names) << '"' << c.text << '"';
}

}  // namespace
}  // namespace melvora::settings::settingstest
