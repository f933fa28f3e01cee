// A pupil's name drawn on a key with the letters it holds: the keys' fonts
// look for no stand-ins, and a name in letters they lack (李明) must still
// not come out as empty boxes.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/binding.h"
#include "platform/keywidget.h"

namespace melvora {
namespace {

QImage drawn(KeyWidget& key, const QString& caption) {
    key.setCaption(caption);
    return key.grab().toImage();
}

TEST(NameFont, ANameInLettersTheFontLacksIsDrawnNotBoxed) {
    QWidget window;
    KeyWidget key(&window, QString(), Qt::white, Qt::black, qfont(Font{"Arial", 14, true}));
    key.resize(240, 60);
    // Two characters no font draws: what a missing letter looks like.
    const QImage boxes = drawn(key, QString::fromUtf8("\uE000\uE001"));
    const QImage name = drawn(key, QString::fromUtf8("\u674e\u660e"));  // 李明
    EXPECT_NE(name, boxes) << "李明 drawn as two empty boxes";
    EXPECT_NE(drawn(key, QString::fromUtf8("\u738b\u82b3")), boxes);  // 王芳, after another such name
    // A name the font has is drawn by the font alone, as every other text.
    drawn(key, QStringLiteral("Anna"));
    EXPECT_EQ(key.font().styleStrategy(), QFont::NoFontMerging);
}

}  // namespace
}  // namespace melvora
