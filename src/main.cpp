#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/classwaysin.h"
#include "app/qtprogram.h"
#include "app/qtprogramstart.h"
#include "app/qtteacher.h"
#include "platform/displayguard.h"
#include "platform/processend.h"
#include "platform/programfolder.h"
#include "platform/programstyle.h"
#include "platform/screenfit.h"
#include "platform/startahead.h"

namespace {

// The windows' own icon, up to 128 pixels: every window sends all its sizes
// to the window system as it is made (the 256-pixel one alone would be a
// quarter of a megabyte per window, at every start). Larger icons come from
// the icon theme the launcher names (share/icons/hicolor).
constexpr const char* iconFiles[] = {"melvora.png", "melvora-64.png", "melvora-128.png"};

QString programFile(const char* name) {
    return QString::fromStdString(melvora::programFolder()) + QLatin1Char('/') + QLatin1String(name);
}

QIcon programIcon() {
    QIcon icon;
    for (const char* name : iconFiles)
        icon.addPixmap(QPixmap::fromImage(melvora::startahead::picture(programFile(name))));
    return icon;
}

// The pictures the start window shows at once: its illustration and the
// windows' icon.
QStringList picturesAhead() {
    QStringList pictures{programFile("illustrazione.png")};
    for (const char* name : iconFiles) pictures << programFile(name);
    return pictures;
}

// Whether the command line asks for the teacher's report or spreadsheet
// rather than the windows; a line that reads wrong is left to the program's
// own start, which says what is wrong with it.
bool reportAsked(int argc, char* argv[]) {
    const melvora::settings::CommandLine line =
        melvora::settings::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return line.error.empty() && (line.reportPdf || line.reportCsv);
}

// The report and the spreadsheet are made by a program of their own,
// melvora-report, given this command line as it is: the libraries only they
// need (the workbook's, and the compression and cryptography it brings)
// would otherwise be loaded, and cost memory, at every start of the
// windows. It lies beside the program in the build folder, and with the
// sound machinery once installed. Returns only when it cannot be started.
int runReportProgram(char* argv[]) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path here = fs::canonical("/proc/self/exe", error).parent_path();
    fs::path report = here / "melvora-report";
    if (!fs::exists(report, error))
        report = (here / MELVORA_BIN_TO_MODULES / "melvora-report").lexically_normal();
    execv(report.c_str(), argv);
    std::fprintf(stderr, "melvora: non riesco ad avviare %s per il resoconto: %s\n", report.c_str(),
                 std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt takes the first thread that touches its thread data for its main
    // thread, for good; the work started ahead below runs on worker threads
    // before QApplication exists, so this thread claims that role first (see
    // platform/startahead.h). Started the other way, one start in twenty
    // never showed its window.
    QThread::currentThread();
    if (reportAsked(argc, argv)) return runReportProgram(argv);
    QCoreApplication::setApplicationName(QStringLiteral("melvora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MELVORA_VERSION));
    const melvora::ProgramStart line = melvora::readProgramStart(argc, argv, MELVORA_VERSION);
    if (line.exitStatus) return *line.exitStatus;
    if (line.report) return runReportProgram(argv);
    if (line.teacher) return melvora::runTeacherWindow(argc, argv, line);

    int status = 0;
    {
        melvora::startahead::begin(picturesAhead());
        melvora::takeTeachersScale(line.choices.scalePercent);
        melvora::takeScaleBelowOne();
        // The menu stays in the window, where the layout puts it: no global
        // menu bar, and so no wait on the desktop's session bus to look for
        // one (with no session bus, that wait can last for ever).
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        melvora::DisplayGuard guard(line.platform, line.display);
        QApplication app(argc, argv);
        guard.connected();
        const auto fonts = melvora::startahead::readFontListAhead();
        QApplication::setStyle(new melvora::ProgramStyle);
        melvora::useProgramColours();
        QGuiApplication::setDesktopFileName(QStringLiteral("org.melvora.Melvora"));
        QApplication::setWindowIcon(programIcon());
        QApplication::setQuitOnLastWindowClosed(false);  // the start window decides when the program ends

        // On a machine a class shares, the pupil says who they are first.
        melvora::PupilQuestion question{
            line.pupilsToAsk,
            [&line](const std::string& pupil) { return melvora::choicesOfPupil(line, pupil); },
            melvora::classwaysin::profilesOf(line.choices.recordFolder, line.pupilsToAsk)};
        melvora::QtProgram program(line.choices, std::move(question));
        program.start();
        status = app.exec();
        // A voice stuck on a sound server that hangs must not keep the
        // program from ending.
        if (!program.stopVoice(800)) melvora::endProcess(status);
    }
    // The windows, the sound and the application object are gone; the
    // libraries' own exit-time clean-up would risk an abort in the sound
    // library.
    melvora::endProcess(status);
}
