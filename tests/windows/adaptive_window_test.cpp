// The practice that aims in a real window: exercise 2 reads the pupil's
// answers from every machine's file of the class folder, and once they are
// in, it asks the denominators the pupil has not reached, with a review of a
// reached one in every four questions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "record/storedrecord.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;
using K = Exercise2::Key;

TEST(AdaptiveWindow, AsksWhatThePupilHasNotReachedFromTheRecordOfEveryMachine) {
    char name[] = "/tmp/melvora-adaptive-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path base = name;
    const fs::path folder = base / "registro";
    fs::create_directories(folder);
    ::setenv("XDG_DATA_HOME", (base / "dati").c_str(), 1);
    // Halves and thirds reached on one machine, fourths on another, last week.
    int op = 0;
    for (const auto& [machine, d] :
         {std::pair{"aula-1", 2}, std::pair{"aula-1", 3}, std::pair{"aula-2", 4}}) {
        std::ofstream out(folder / ("Anna Rossi@" + std::string(machine) + ".registro"), std::ios::app);
        for (int q = 0; q < 3; ++q) {
            record::StoredRecord r;
            r.time = record::isoTime(static_cast<std::int64_t>(std::time(nullptr)) - 86400 - 60 * ++op);
            r.pupil = "Anna Rossi";
            r.machine = machine;
            r.session = machine;
            r.event.kind = RecordEvent::Kind::Check;
            r.event.exercise = 2;
            r.event.operation = op;
            r.event.asked = "1/" + std::to_string(d);
            r.event.answer = "1/" + std::to_string(d - 1);
            r.event.right = true;
            out << record::formatLine(r);
        }
    }
    {
        TeacherChoices choices;
        choices.recordFolder = folder.string();
        choices.pupil = "Anna Rossi";
        choices.practice = TeacherChoices::adaptivePractice;
        QtProgram program(choices);
        auto* w = openExercise<frmOperativo2>(program, 2, K::PartiPiu);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w->exercise().adaptiveDraw().progress(4).state == record::ObjectiveState::Reached; },
            5000))
            << "the record of every machine is read";
        std::vector<int> asked;
        for (int q = 0; q < 8; ++q) {
            // The right picture, then the next question.
            const int n = w->exercise().numeratoreDato(), d = w->exercise().denominatoreDato();
            for (int i = 1; i < d; ++i) QTest::mouseClick(w->keyWidget(K::PartiPiu), Qt::LeftButton);
            for (int i = 0; i < n; ++i) QTest::mouseClick(w->keyWidget(K::ColoratePiu), Qt::LeftButton);
            QTest::mouseClick(w->keyWidget(K::Verifica), Qt::LeftButton);
            ASSERT_EQ(w->controls().label("lblEsito")->text(), QStringLiteral("Esatto"));
            QTest::mouseClick(w->keyWidget(K::Nuova), Qt::LeftButton);
            asked.push_back(w->exercise().denominatoreDato());
        }
        int reviews = 0;
        for (int d : asked) reviews += d <= 4;
        EXPECT_LE(reviews, 2) << "a review in four questions at most";
        EXPECT_GE(static_cast<int>(asked.size()) - reviews, 6) << "the rest aims at fifths and beyond";
        w->close();
    }
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(base);
}

}  // namespace
}  // namespace melvora
