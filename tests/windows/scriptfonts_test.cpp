// Every letter of every pupil's language is drawn: the windows' font (Arial,
// that is Liberation Sans) falls back to a font that has each character of
// the catalogue's phrases, so no character is drawn as an empty box (the
// font's glyph 0).
#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "common/catalogue.h"
#include "platform/binding.h"
#include "platform/windowwords.h"

namespace melvora {
namespace {

// The characters of `text` the fonts behind `font` draw as an empty box.
int boxesIn(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int boxes = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes()) boxes += glyph == 0 ? 1 : 0;
    return boxes;
}

TEST(ScriptFonts, EveryPhraseOfEveryLanguageIsDrawnWithNoBox) {
    WindowWords words;
    for (const LanguageInfo& info : languages()) {
        SCOPED_TRACE(std::string(info.code));
        words.use(info.language);
        const QFont font = qfont({"Arial", 12, true});
        int boxes = 0;
        std::string first;
        for (const std::string& phrase : everythingSaid(wordsOf(info.language))) {
            const int here = boxesIn(QString::fromStdString(phrase), font);
            if (here && first.empty()) first = phrase;
            boxes += here;
        }
        EXPECT_EQ(boxes, 0) << "first drawn with boxes: " << first;
    }
    // The check sees a box where no font has the character.
    EXPECT_GT(boxesIn(QString(QChar(0x0378)), qfont({"Arial", 12, true})), 0);
    words.use(Language::it);
}

}  // namespace
}  // namespace melvora
