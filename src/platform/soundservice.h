#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QThread;

namespace melvora {

class SoundLink;

// Where the sound process (melvora-sound) is: beside the executable (the
// build folder), or in the program's library folder of an installed program.
QString soundHelperPath();

// The program's way to the sound: every sound plays in a process of its own
// (see src/soundhelper/main.cpp), which a thread of this service starts and
// talks to in the words of common/soundwire.h. Every call returns at once,
// from any thread, and no sound call ever runs on the thread that makes
// them: a sound server that hangs or goes away costs the pupil the sound and
// nothing else.
//
// A sound process that does not answer within a short time (a sound server
// that stopped answering) is ended; one whose sound server went away ends
// itself. The next sound starts a fresh process, which finds a server that
// has come back, or a new one. The loss of the sound and its return are said
// once each on the standard error.
class SoundService final : public QObject {
    Q_OBJECT

public:
    explicit SoundService(QString helperPath = soundHelperPath(), QObject* parent = nullptr);
    ~SoundService() override;

    // Starts the sound process ahead of the first sound, if none runs.
    void prepare();
    // Plays a wave file, cutting off the one still playing; alert() follows
    // when it cannot be played.
    void playFile(const QString& path);
    // Says phrase `number` (signed 16-bit mono samples at `rate` per second),
    // cutting off the phrase before; said(number) follows, always once: when
    // it has been heard to its end, cut off, or could not be heard at all.
    void speak(unsigned number, int rate, QByteArray samples);
    // Cuts off the phrase being said.
    void hush();
    // Sounds a scanning step: the tick, or the round's tone. It plays beside
    // the phrase and the file, cutting off only a step's tone still playing;
    // one that cannot be played is lost, with no alert.
    void stepTone(bool roundBegins);

    // Ends the sound process; the service plays nothing more.
    void close();

signals:
    void alert();
    // The sound server played phrase `number` to its end (or it was cut off
    // there); said(number) follows. A phrase that could not be played has
    // said() alone.
    void heard(unsigned number);
    void said(unsigned number);

private:
    QThread* thread_ = nullptr;
    SoundLink* link_ = nullptr;
};

}  // namespace melvora
