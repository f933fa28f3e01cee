// melvora-report: the teacher's report and spreadsheet, made from the record
// with no window. The program hands its command line over to it as it is
// (melvora --resoconto ..., --esporta ...), so that the libraries only these
// need (the workbook's, and what that brings) are never loaded by a pupil's
// start.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "app/qtprogramstart.h"

int main(int argc, char* argv[]) {
    QThread::currentThread();  // as the program's own main: Qt's main thread is this one
    QCoreApplication::setApplicationName(QStringLiteral("melvora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MELVORA_VERSION));
    const melvora::ProgramStart line = melvora::readProgramStart(argc, argv, MELVORA_VERSION);
    if (line.exitStatus) return *line.exitStatus;
    if (!line.report) {
        std::fputs(
            "melvora-report: fa il rapporto o il foglio di calcolo del registro; si avvia con melvora "
            "e le loro opzioni (melvora --help).\n",
            stderr);
        return 2;
    }
    return melvora::record::runReport(*line.report, line.choices.recordFolder);
}
