// Exercise 2's check of the picture built.
#include "exercise2/exercise2fixture.h"

namespace melvora::exercise2test {
namespace {

// ---- the check ----

TEST_F(Exercise2Test, RightOnlyWithDPartsAndNColoured) {
    // The counts k and c are the counters' own values, not the parts seen: k presses of the parts
    // key show k + 1 parts. A target n/d is therefore right with k = d - 1 and c = n, which for
    // 3/5 means k = 4 and c = 3.
    struct Case {
        int n, d;
        int k, c;
        bool right;
    };
    // With k = 0 or k = 9 the square is empty, and the answer is wrong even when c matches n.
    const std::vector<Case> cases{
        {3, 5, 4, 3, true},  {3, 5, 4, 2, false}, {3, 5, 4, 4, false}, {3, 5, 3, 3, false},
        {3, 5, 5, 3, false}, {3, 5, 0, 3, false}, {3, 5, 9, 3, false}, {8, 9, 8, 8, true},
        {8, 9, 9, 8, false}, {1, 2, 0, 1, false}, {1, 2, 1, 1, true},  {1, 2, 9, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << "/" << c.d << " with k = " << c.k << ", c = " << c.c);
        open(c.n, c.d);
        // Parts go first, because a parts press puts the coloured count back to 0.
        for (int i = 0; i < c.k; ++i) e->AumentaParti();
        for (int i = 0; i < c.c; ++i) e->AumentaColorate();
        ASSERT_EQ(e->contaParti(), c.k);
        ASSERT_EQ(e->contaColorate(), c.c);
        e->VerificaRisposta();
        // The answer is written from the raw counters, coloured first, so the right one for 3/5
        // reads "3/4" and not "3/5".
        EXPECT_EQ(e->rispostaAlunno(), std::to_string(c.c) + "/" + std::to_string(c.k));
        EXPECT_EQ(v().lblEsito, c.right ? "Esatto" : "Errato");
        EXPECT_EQ(e->score().right(), c.right ? 1 : 0);
        EXPECT_EQ(e->score().wrong(), c.right ? 0 : 1);
        EXPECT_EQ(v().helpVisible, !c.right);
    }
}

TEST_F(Exercise2Test, RightAnswerApplaudsOnceAndEndsTheExercise) {
    build(4, 3);
    const auto picture = v().tiles;
    click(K::Verifica);
    EXPECT_EQ(world.sound.paths, std::vector<std::string>{"/opt/melvora/Applause.wav"});
    EXPECT_EQ(v().lblEsito, "Esatto");
    EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
    // The caption keys 0 and 3 keep their own enabled flag here, so the test asks for usable,
    // which is false for them.
    for (int k = 0; k < K::keyCount; ++k)
        EXPECT_EQ(key(k).usable, k == K::Nuova || k == K::Esci) << "key " << k;
    EXPECT_EQ(v().tiles, picture) << "the pupil's picture stays";
    EXPECT_FALSE(v().helpVisible);
}

TEST_F(Exercise2Test, WrongAnswerPlaysNothing) {
    wrongCheck();
    EXPECT_TRUE(world.sound.paths.empty());
}

}  // namespace
}  // namespace melvora::exercise2test
