#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <future>

namespace melvora::startahead {

// Work started ahead and claimed later. While Qt connects to the display
// and the first window is built, the main thread is busy and the others idle;
// so what the first window will need and can be had without a display is
// begun on worker threads before the application object exists, and claimed
// where it is used. The threads:
//   - the pictures: the program's own PNG files (the start window's
//     illustration, the windows' icon) read with std::ifstream and decoded by
//     libpng; claimed by picture(), which waits for one still being read;
//   - the font configuration: fontconfig's configuration and caches (FcInit),
//     most of the cost of Qt's first look at the installed fonts; claimed by
//     Qt itself, whose fontconfig then finds them loaded;
//   - once QApplication exists, the font list: QFontDatabase::families(),
//     which the first text measured would otherwise wait for; claimed by
//     Qt's font database.
//
// The rule: NO QT OBJECT IS MADE OFF THE MAIN THREAD BEFORE QApplication
// EXISTS. Qt takes the first thread that touches its thread data for its
// main thread, for good: a worker that made a QFile (a QObject) first left
// one start in twenty painting nothing and answering nothing, its close box
// included. So main's first line is QThread::currentThread(), and the
// workers above touch plain files, libpng and fontconfig only (a QImage or a
// QString is no QObject).
//
// Start-up keeps process-wide state in three places only, each because no
// window could own it:
//   - here, the pictures read ahead: the windows that claim them are made
//     long after, deep in the program, and are handed nothing of start-up;
//   - platform/displayguard.cpp, the messages Qt prints while it connects:
//     they are held by a message handler, which Qt takes as a plain function;
//   - platform/screenfit.cpp, the scale taken over from QT_SCALE_FACTOR
//     before QApplication exists and the window manager's decoration once
//     seen: facts of the one display that every window's fit reads.

// Before QApplication exists, on the main thread: starts reading `pictures`
// (absolute paths) and the font configuration. Each thread starts at most
// once; a picture already asked for is not read again.
void begin(const QStringList& pictures);

// Once QApplication exists: starts reading the list of installed fonts.
// The future waits for that read as it is destroyed: hold it while the
// program runs.
[[nodiscard]] std::future<void> readFontListAhead();

// A picture read ahead, waiting for it if it is still being read; a file
// that was not read ahead is read now. A null image for a file that cannot
// be read.
QImage picture(const QString& path);

}  // namespace melvora::startahead
