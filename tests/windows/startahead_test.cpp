#include "platform/startahead.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/pngimage.h"

namespace melvora {
namespace {

// A picture claimed after it was read ahead is the picture in the file, the
// same as one read then, and is kept once read; one never asked for ahead is
// read when claimed; a file that is missing or broken gives a null picture,
// ahead or not; and asking for the same pictures again changes nothing.
TEST(StartAhead, PicturesClaimedAreTheFilesPictures) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("illustrazione.png"));
    const QString ahead = folder.filePath(QStringLiteral("ahead.png"));
    const QString later = folder.filePath(QStringLiteral("later.png"));
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    ASSERT_TRUE(QFile::copy(source, ahead));
    ASSERT_TRUE(QFile::copy(source, later));
    QFile half(source);
    ASSERT_TRUE(half.open(QIODevice::ReadOnly));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(half.read(half.size() / 2));  // the header and half the rows
    out.close();

    const QImage expected = readPng(source);
    ASSERT_FALSE(expected.isNull());
    ASSERT_GT(expected.width(), 100);

    startahead::begin({ahead, broken, missing});
    startahead::begin({ahead, broken, missing});
    EXPECT_EQ(startahead::picture(ahead), expected);
    ASSERT_TRUE(QFile::remove(ahead));
    EXPECT_EQ(startahead::picture(ahead), expected)
        << "a picture read ahead is kept, and can be claimed again";
    EXPECT_EQ(startahead::picture(later), expected);
    EXPECT_TRUE(startahead::picture(broken).isNull());
    EXPECT_TRUE(startahead::picture(missing).isNull());
}

}  // namespace
}  // namespace melvora
