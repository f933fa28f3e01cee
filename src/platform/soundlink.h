#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

#include "common/soundwire.h"

class QProcess;

namespace melvora {

// SoundService's half that lives in its own thread: it starts, feeds and
// ends the sound process, and turns its replies into the service's signals.
// Every request waits here until the process has greeted; a newer sound or
// phrase cuts off one still waiting, and so does a step's tone: one is sent
// only once the one before was carried out, so that a sound server that stops
// answering holds one tone at most, never a queue of them.
class SoundLink final : public QObject {
    Q_OBJECT
public:
    explicit SoundLink(QString path);
    ~SoundLink() override;

    void prepare();
    void playFile(const QString& path);
    void speak(unsigned number, int rate, const QByteArray& samples);
    void hush();
    void stepTone(bool roundBegins);
    void close();

signals:
    void alert();
    // The sound process played the phrase to its end; said() follows.
    void heard(unsigned number);
    void said(unsigned number);

private:
    struct Phrase {
        unsigned number;
        int rate;
        QByteArray samples;
    };
    struct Sent {
        soundwire::Request kind;
        unsigned number;
        std::optional<QString> file;
        std::optional<Phrase> phrase;
    };
    enum class Heard { unknown, yes, no };

    void start();
    void pump();
    void sendPhrase();
    void sendFile();
    void sendTone();
    bool toneSent() const;
    void send(const soundwire::RequestHead& head, const QByteArray& body = {});
    void readReplies();
    void retryOnFreshProcess();
    void childEnded();
    void dropChild();
    void failAll();
    void lost(const char* why);
    void back();

    QString path_;
    QProcess* child_ = nullptr;
    bool greeted_ = false;
    bool served_ = false;  // the process has carried out a request
    bool closed_ = false;
    QByteArray replies_;
    QTimer deadline_{this};  // a child, so that it moves to the link's thread with it
    std::deque<Sent> sent_;
    std::vector<unsigned> unsaid_;  // phrases sent and not yet heard to their end
    std::optional<QString> file_;
    std::optional<Phrase> phrase_;
    bool hush_ = false;
    std::optional<soundwire::Request> tone_;  // tick or round
    unsigned nextNumber_ = 1;
    Heard heard_ = Heard::unknown;
};

}  // namespace melvora
