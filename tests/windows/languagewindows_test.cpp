// The pupil's windows in the language given to this run (--lingua, Italian
// when none), at the scale given (--scala): every text of the start window
// and of both exercises whole on the screen, the keys and tasks in that
// language, an Arabic window mirrored (the fraction still number over
// number), and one exercise of each kind answered by real X input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "common/catalogue.h"
#include "common/languages.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/binding.h"
#include "platform/controls.h"
#include "platform/keywidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

const Words& runWords() {
    return wordsOf(languageOfCode(testRunChoices().language).value_or(Language::it));
}

QString shown(Phrase p) {
    return qtext(runWords().phrase(p));
}

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Every visible text of a window whole: a label's text within its label
// (wrapped where it wraps) and within the window, a key's caption within
// the key at no less than three fifths of its font, every key within the
// window.
void expectEveryTextWhole(QWidget* window, int texts = 6) {
    SCOPED_TRACE(window->objectName().toStdString());
    // The client area under a window's title band, or the dialog itself.
    const QWidget* client = window->findChild<QWidget*>(QStringLiteral("client"));
    if (!client) client = window;
    const int wanted = texts;
    texts = 0;
    for (QWidget* w : client->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const std::string name = w->objectName().toStdString();
        // A title band may run past the window's edge; its text may not.
        const QRect seen = globalRect(w) & globalRect(client);
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            const QRect room = QRect(0, 0, seen.width(), seen.height()) & l->contentsRect();
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect need =
                l->fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), flags, l->text());
            EXPECT_LE(need.width(), room.width() + 1) << name << " \"" << l->text().toStdString() << "\"";
            // A line's box may pass the label by the little its glyphs leave
            // empty below; a line lost is a line's height.
            EXPECT_LE(need.height(), room.height() + l->fontMetrics().height() / 10)
                << name << " \"" << l->text().toStdString() << "\"";
            ++texts;
        } else if (auto* k = qobject_cast<KeyWidget*>(w); k && !k->caption().isEmpty()) {
            EXPECT_EQ(seen, globalRect(k)) << name << " lies outside its window";
            const QRect room = k->rect().adjusted(4, 4, -4, -4);
            const int flags =
                Qt::AlignCenter | (k->caption().contains(QLatin1Char(' ')) ? Qt::TextWordWrap : 0);
            QFont f = k->font();
            const double full = QFontInfo(f).pixelSize();
            QRect need = QFontMetrics(f).boundingRect(room, flags, k->caption());
            while (need.width() > room.width() && QFontInfo(f).pixelSize() > full * 0.6) {
                f.setPixelSize(std::max(1, QFontInfo(f).pixelSize() * 19 / 20));
                need = QFontMetrics(f).boundingRect(room, flags, k->caption());
            }
            EXPECT_LE(need.width(), room.width()) << name << " \"" << k->caption().toStdString() << "\"";
            EXPECT_LE(need.height(), k->height()) << name << " \"" << k->caption().toStdString() << "\"";
            ++texts;
        }
    }
    EXPECT_GE(texts, wanted) << "texts looked at";
}

bool mirrored() {
    return infoOf(runWords().language()).rightToLeft;
}

class LanguageWindows : public ::testing::Test {
protected:
    void TearDown() override {
        program.reset();
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }
    std::unique_ptr<QtProgram> program = std::make_unique<QtProgram>(testRunChoices());
};

TEST_F(LanguageWindows, TheStartWindowWholeInThePupilsLanguage) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    expectEveryTextWhole(start);
    EXPECT_EQ(start->button(0)->caption(), shown(Phrase::StartWrite));
    EXPECT_EQ(start->button(2)->caption(), shown(Phrase::StartExit));
}

// The instructions by Alt and the Italian letter in every language, whole,
// in the pupil's language.
TEST_F(LanguageWindows, TheInstructionsByAltIWholeInThePupilsLanguage) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    QString text;
    auto handler = whenModal([&](QWidget* m) {
        expectEveryTextWhole(m, 3);
        if (auto* label = m->findChild<QLabel*>(QStringLiteral("Label1"))) text = label->text();
        if (auto* close = m->findChild<KeyWidget*>(QStringLiteral("Command1"))) {
            EXPECT_EQ(close->caption(), shown(Phrase::KeyClose));
        }
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == m ? target : m, Qt::Key_Return);
    });
    tap(start, Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler->seen && !QApplication::activeModalWidget(); }, 6000));
    EXPECT_FALSE(handler->forced);
    EXPECT_EQ(text, shown(Phrase::InstructionsPage));
}

TEST_F(LanguageWindows, ExerciseOneWholeItsKeysInThePupilsLanguage) {
    auto* w = openExercise<frmOperativo1>(*program, 1, 0);
    ASSERT_NE(w, nullptr);
    expectEveryTextWhole(w);
    EXPECT_EQ(w->keyWidget(Exercise1::Linea)->caption(), shown(Phrase::KeyLine));
    EXPECT_EQ(w->keyWidget(Exercise1::Verifica)->caption(), shown(Phrase::KeyCheck));
    EXPECT_EQ(w->keyWidget(Exercise1::Esco)->caption(), shown(Phrase::KeyDone));
    if (runWords().language() != Language::it) {
        EXPECT_EQ(w->controls().label("Label10")->text(), shown(Phrase::Task1));
    }
    // The keypad is read the way the window reads: 0 before 1 before 2.
    const int x0 = globalRect(w->keyWidget(0)).center().x(), x1 = globalRect(w->keyWidget(1)).center().x();
    if (mirrored()) {
        EXPECT_GT(x0, x1) << "an Arabic window reads from the right";
    } else {
        EXPECT_LT(x0, x1);
    }
}

TEST_F(LanguageWindows, ExerciseTwoWholeMirroredWhereItReadsFromTheRight) {
    auto* w = openExercise<frmOperativo2>(*program, 2, Exercise2::PartiPiu);
    ASSERT_NE(w, nullptr);
    expectEveryTextWhole(w);
    EXPECT_EQ(w->keyWidget(Exercise2::Verifica)->caption(), shown(Phrase::KeyCheck));
    EXPECT_EQ(w->keyWidget(Exercise2::Nuova)->caption(), shown(Phrase::KeyNewFraction));
    EXPECT_EQ(w->helpWidget(0)->caption(), shown(Phrase::HelpYes));
    // The square and the keypad change sides in a window that reads from the
    // right; the fraction stays number over number.
    const QRect keypad = globalRect(w->controls().widget("Frame4"));
    const QWidget* square = w->findChild<QWidget*>(QStringLiteral("square"));
    ASSERT_NE(square, nullptr);
    if (mirrored()) {
        EXPECT_LT(keypad.right(), globalRect(square).left());
    } else {
        EXPECT_GT(keypad.left(), globalRect(square).right());
    }
    // A wrong answer: its outcome and the help panel's question whole too.
    const Exercise2& e = w->exercise();
    const int parts = e.numeratoreDato() == 1 && e.denominatoreDato() == 2 ? 2 : 1;
    for (int i = 0; i < parts; ++i) w->keyWidget(Exercise2::PartiPiu)->click();
    w->keyWidget(Exercise2::ColoratePiu)->click();
    w->keyWidget(Exercise2::Verifica)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->controls().widget("fraAiuto")->isVisible(); }, 3000));
    expectEveryTextWhole(w);
    const QRect top = globalRect(w->controls().widget("lblRisultato1"));
    const QRect bottom = globalRect(w->controls().widget("lblRisultatoB"));
    EXPECT_LT(top.center().y(), bottom.center().y());
    EXPECT_NEAR(top.center().x(), bottom.center().x(), 2);
}

// The pointer onto a key and its button pressed and let go, through the X server.
bool click(QWidget* k) {
    return pointTo(k) && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

TEST_F(LanguageWindows, BothExercisesAnsweredRightByTheMouseThroughTheXServer) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const QString right = shown(Phrase::Right);

    ASSERT_TRUE(click(start->button(0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000));
    auto* one = qobject_cast<frmOperativo1*>(program->exerciseWindow());
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(one));
    const std::string answer = one->exercise().rispostaAttesa();  // "n/4"
    ASSERT_EQ(answer.size(), 3u);
    for (KeyWidget* k : {one->keyWidget(answer[0] - '0'), one->keyWidget(Exercise1::Linea),
                         one->keyWidget(answer[2] - '0'), one->keyWidget(Exercise1::Verifica)}) {
        const std::string before =
            one->exercise().view().lblRisultato1 + one->exercise().view().lblRisultatoB;
        ASSERT_TRUE(click(k));
        (void)QTest::qWaitFor(
            [&] {
                return one->exercise().view().lblRisultato1 + one->exercise().view().lblRisultatoB !=
                           before ||
                       !one->controls().label("lblEsito")->text().isEmpty();
            },
            3000);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return one->controls().label("lblEsito")->text() == right; }, 3000))
        << one->controls().label("lblEsito")->text().toStdString();
    QPointer<frmOperativo1> closingOne(one);
    ASSERT_TRUE(click(one->keyWidget(Exercise1::Esco)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closingOne.isNull(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));

    ASSERT_TRUE(click(start->button(1)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return qobject_cast<frmOperativo2*>(program->exerciseWindow()); }, 15000));
    auto* two = qobject_cast<frmOperativo2*>(program->exerciseWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(two));
    const Exercise2& e = two->exercise();
    const int n = e.numeratoreDato(), d = e.denominatoreDato();
    while (e.contaParti() < d - 1) {
        const int was = e.contaParti();
        ASSERT_TRUE(click(two->keyWidget(Exercise2::PartiPiu)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.contaParti() > was; }, 3000));
    }
    while (e.contaColorate() < n) {
        const int was = e.contaColorate();
        ASSERT_TRUE(click(two->keyWidget(Exercise2::ColoratePiu)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.contaColorate() > was; }, 3000));
    }
    ASSERT_TRUE(click(two->keyWidget(Exercise2::Verifica)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return two->controls().label("lblEsito")->text() == right; }, 3000))
        << two->controls().label("lblEsito")->text().toStdString();
    expectEveryTextWhole(two);  // the outcome whole too
    std::printf("# %s: exercise 1 (%s) and exercise 2 (%d/%d) answered \"%s\"\n",
                testRunChoices().language.c_str(), answer.c_str(), n, d, right.toStdString().c_str());
}

}  // namespace
}  // namespace melvora
