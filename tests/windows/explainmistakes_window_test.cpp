// "spiega-errori" in a real window: after a wrong picture of a known kind the
// sentence stands under the square, in words a screen reader reads, with the
// help panel, and goes with it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

TEST(ExplainMistakesWindow, TheSentenceStandsWithTheHelpPanel) {
    TeacherChoices choices;
    choices.explainMistakes = true;
    QtProgram program(choices);
    frmOperativo2* w = openExercise<frmOperativo2>(program, 2, K::PartiPiu);
    ASSERT_NE(w, nullptr);
    const int n = w->exercise().numeratoreDato();
    const int d = w->exercise().denominatoreDato();
    const auto click = [&](int key, int times) {
        for (int i = 0; i < times; ++i) QTest::mouseClick(w->keyWidget(key), Qt::LeftButton);
    };
    // The white parts where they differ from the coloured; else a half as
    // another half.
    QString expected;
    if (d - n != n) {
        click(K::PartiPiu, d - 1);
        click(K::ColoratePiu, d - n);
        expected = QStringLiteral("Hai contato le parti bianche.");
    } else {
        click(K::PartiPiu, n == 1 ? 3 : 1);
        click(K::ColoratePiu, n == 1 ? 2 : 1);
        expected = QStringLiteral("Vale lo stesso, ma conta le parti\ncome sono divise.");
    }
    click(K::Verifica, 1);
    QLabel* sentence = w->controls().label("explanation");
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(w->controls().label("lblEsito")->text(), QStringLiteral("Errato"));
    EXPECT_EQ(sentence->text(), expected);
    EXPECT_TRUE(sentence->isVisible());
    EXPECT_EQ(sentence->accessibleName().isEmpty() ? sentence->text() : sentence->accessibleName(), expected);
    if (const char* png = std::getenv("MELVORA_EXPLAIN_PNG")) w->grab().save(QString::fromLocal8Bit(png));
    QTest::mouseClick(w->helpWidget(1), Qt::LeftButton);  // NO: another try
    EXPECT_FALSE(sentence->isVisible());
    w->close();
}

}  // namespace
}  // namespace melvora
