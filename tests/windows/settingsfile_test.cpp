// A settings file with lines the program cannot take, read as the program
// reads its files at start-up: the start window's bottom bar says how many
// problems there were, and where to read them, and tells them to a teacher
// who points at it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "app/readchoices.h"
#include "app/teachersettings.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// An environment variable set for one test, and as it was afterwards.
class EnvFor {
public:
    EnvFor(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) was_ = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvFor() {
        if (was_)
            qputenv(name_, *was_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> was_;
};

TEST(SettingsFile, ItsProblemsAreCountedInTheStartWindowsBottomBar) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config/melvora")));
    QFile file(dir.filePath(QStringLiteral("config/melvora/melvora.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One good line between three the program cannot take: a pace out of its
    // range, a yes that is neither yes nor no, a choice there is none of.
    file.write(
        "[Generale]\n"
        "scansione-automatica=20\n"
        "alto-contrasto=no\n"
        "voce=forse\n"
        "colore-preferito=blu\n");
    file.close();
    const EnvFor config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    const EnvFor system("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("none")).toLocal8Bit());
    const EnvFor home("HOME", dir.path().toLocal8Bit());

    const std::optional<TeacherChoices> read =
        readTeacherChoices(settings::parseCommandLine({}), FolderUse::Keep);
    ASSERT_TRUE(read.has_value());
    TeacherChoices choices = *read;
    choices.scalePercent = testRunChoices().scalePercent;
    EXPECT_FALSE(choices.automaticScanning()) << "a pace out of range was taken";
    QtProgram program(choices);
    program.start();
    frmInizio* start = program.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const QLabel* bar = start->controls().label("Label3");
    const QLabel* where = start->controls().label("Label5");
    EXPECT_EQ(bar->text(), QStringLiteral("Impostazioni: 3 problemi"));
    EXPECT_EQ(where->text(), QStringLiteral("vedi --impostazioni"));
    EXPECT_TRUE(bar->isVisible() && where->isVisible());
    // Pointed at, the bar tells each problem by its file and line.
    const QStringList lines = bar->toolTip().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << bar->toolTip().toStdString();
    const int lineOf[] = {2, 4, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].contains(file.fileName())) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(QStringLiteral("riga %1").arg(lineOf[i]))) << lines[i].toStdString();
    }
    EXPECT_EQ(bar->accessibleDescription(), bar->toolTip());
}

}  // namespace
}  // namespace melvora
