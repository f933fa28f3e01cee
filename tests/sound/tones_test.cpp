// The steps' two tones as a pupil who follows the scan by ear tells them
// apart: the tick one short high note; the round's tone two notes, the first
// well below the tick and rising to the second. Read from the samples
// themselves, by the pitch of each note.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "soundhelper/toneplayer.h"

namespace melvora {
namespace {

struct Note {
    double hz = 0;
    double ms = 0;
};

// The notes of a tone: runs of sound between silences, each pitched by its
// zero crossings.
std::vector<Note> notesOf(const QByteArray& bytes) {
    std::vector<std::int16_t> s;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        s.push_back(static_cast<std::int16_t>((static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                              static_cast<unsigned char>(bytes[i])));
    std::vector<Note> notes;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        const std::size_t start = i;
        std::size_t quiet = 0, crossings = 0, end = i;
        for (; i < s.size() && quiet < 20; ++i) {
            quiet = s[i] == 0 ? quiet + 1 : 0;
            if (s[i] != 0) end = i;
            if (i > start && ((s[i - 1] < 0 && s[i] >= 0) || (s[i - 1] >= 0 && s[i] < 0))) ++crossings;
        }
        if (end > start + 100) {
            const double seconds = static_cast<double>(end - start) / TonePlayer::rate;
            notes.push_back({crossings / 2.0 / seconds, seconds * 1000});
        }
    }
    return notes;
}

TEST(StepTones, TheRoundsToneIsHeardApartFromTheTick) {
    const std::vector<Note> tick = notesOf(TonePlayer::tickSamples());
    const std::vector<Note> round = notesOf(TonePlayer::roundSamples());
    ASSERT_EQ(tick.size(), 1u) << "the tick is one note";
    ASSERT_EQ(round.size(), 2u) << "the round's tone is two notes";
    // A third apart at least (a ratio of 1.25), as an ear tells at once.
    EXPECT_LT(round[0].hz * 1.25, tick[0].hz) << "the round begins below the tick's pitch";
    EXPECT_GT(round[1].hz, round[0].hz * 1.25) << "and rises";
    EXPECT_GT(round[0].ms + round[1].ms, 2 * tick[0].ms) << "and lasts longer";
}

}  // namespace
}  // namespace melvora
