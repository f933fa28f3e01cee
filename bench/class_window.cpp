// How long the teacher's class view takes from its opening to the table
// filled from the class folder, against the plainest window of the same
// table opened in the same run.
//   class_window FOLDER [RUNS]   (QT_QPA_PLATFORM=offscreen or a display)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/frmclasse.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: class_window FOLDER [RUNS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<double> opened, plain;
    std::size_t pupils = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        {
            QTableWidget table(30, 13);
            for (int i = 0; i < 30; ++i)
                for (int c = 0; c < 13; ++c)
                    table.setItem(i, c, new QTableWidgetItem(QStringLiteral("in corso")));
            table.show();
            QApplication::processEvents();
        }
        plain.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        t.restart();
        auto* w = new melvora::FrmClasse(folder, {});
        QEventLoop loop;
        QObject::connect(w, &melvora::FrmClasse::wasRead, &loop, &QEventLoop::quit);
        w->show();
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!w->isRead()) loop.exec();
        QApplication::processEvents();
        opened.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        pupils = w->glance().rows.size();
        w->close();
        QApplication::processEvents();
    }
    std::sort(opened.begin(), opened.end());
    std::sort(plain.begin(), plain.end());
    const double o = opened[opened.size() / 2], p = plain[plain.size() / 2];
    std::printf(
        "pupils %zu: the class view opened and filled in %.0f ms (median of %d); a plain table window %.0f "
        "ms;"
        " ratio %.1f\n",
        pupils, o, runs, p, o / p);
    return o <= 500 ? 0 : 1;
}
