#include "platform/soundservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

#include "soundhelper/phraselog.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#endif

namespace melvora {

namespace {
constexpr const char* helperFile = "melvora-sound";

// How long the sound process may take to answer a request, its greeting
// included. Connecting and starting a sound take milliseconds; a process
// still silent after this long waits on a sound server that does not answer.
constexpr int answerWithinMs = 2000;

#ifdef __linux__
constexpr unsigned closeRangeCloexec = 1U << 2;  // CLOSE_RANGE_CLOEXEC, Linux 5.11
#endif
#ifdef __linux__
// Runs in the sound process between fork and exec: every descriptor beyond
// the standard three is closed at exec. Another thread may have just made a
// pipe that is not closed at exec (the session bus's library does, while it
// launches a bus); the sound process would keep its end open for its whole
// life, and whoever waits for that pipe to close would wait as long: the
// window's thread, as the first window opens.
void keepNoInheritedDescriptors() {
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, ~0U, closeRangeCloexec) == 0) return;
#endif
    const long most = std::min<long>(::sysconf(_SC_OPEN_MAX), 65536);
    for (int fd = 3; fd < most; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}
#endif

}  // namespace

QString soundHelperPath() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath(QLatin1String(helperFile));
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(
        here.filePath(QStringLiteral(MELVORA_BIN_TO_MODULES "/") + QLatin1String(helperFile)));
}

// The service's half that lives in its own thread: it starts, feeds and ends
// the sound process.
class SoundLink final : public QObject {
    Q_OBJECT
public:
    explicit SoundLink(QString path) : path_(std::move(path)) {
        deadline_.setSingleShot(true);
        deadline_.setInterval(answerWithinMs);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            lost("il server audio non risponde");
            dropChild();
        });
    }
    ~SoundLink() override { close(); }

    void prepare() {
        if (!child_ && !closed_) start();
    }

    void playFile(const QString& path) {
        file_ = path;  // one still waiting is cut off before it began
        pump();
    }

    void speak(unsigned number, int rate, const QByteArray& samples) {
        if (phrase_) {  // cut off before it began
            if (const PhraseLog& log = PhraseLog::instance(); log.on())
                log.line("link %u cut off before it was sent", phrase_->number);
            emit said(phrase_->number);
        }
        phrase_ = Phrase{number, rate, samples};
        hush_ = false;
        pump();
    }

    void hush() {
        if (phrase_) emit said(phrase_->number);
        phrase_.reset();
        hush_ = true;
        pump();
    }

    void close() {
        closed_ = true;
        deadline_.stop();
        if (child_) {
            QProcess* child = child_;
            child_ = nullptr;
            child->disconnect(this);
            // Ended at once: it has nothing left to do that the pupil
            // would miss, and one waiting on its sound server never reads.
            child->kill();
            child->waitForFinished(300);
            delete child;
        }
        failAll();
    }

signals:
    void alert();
    void said(unsigned number);

private:
    struct Phrase {
        unsigned number;
        int rate;
        QByteArray samples;
    };
    enum class Kind { file, speech, hush };
    struct Sent {
        Kind kind;
        unsigned number;
        std::optional<QString> file;
        std::optional<Phrase> phrase;
    };

    void start() {
        child_ = new QProcess(this);
        greeted_ = false;
        served_ = false;
        replies_.clear();
        child_->setProgram(path_);
#ifdef __linux__
        child_->setChildProcessModifier(&keepNoInheritedDescriptors);
#endif
        child_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(child_, &QProcess::readyReadStandardOutput, this, &SoundLink::readReplies);
        connect(child_, &QProcess::finished, this, &SoundLink::childEnded);
        connect(child_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            lost("manca il programma del suono, melvora-sound");
            dropChild();
        });
        child_->start(QIODevice::ReadWrite);
        deadline_.start();
    }

    // Hands whatever waits to the sound process, starting one if none runs.
    void pump() {
        if (closed_ || (!file_ && !phrase_ && !hush_)) return;
        if (!child_) {
            start();
            return;
        }
        if (!greeted_) return;
        if (hush_) send(Kind::hush, nextNumber_++, "hush", {});
        hush_ = false;
        if (phrase_) {
            send(Kind::speech, phrase_->number, "speech", phrase_->samples,
                 QByteArray::number(phrase_->rate));
            if (const PhraseLog& log = PhraseLog::instance(); log.on())
                log.line("link %u sent", phrase_->number);
            sent_.back().phrase = std::move(phrase_);
            unsaid_.push_back(sent_.back().number);
            phrase_.reset();
        }
        if (file_) {
            send(Kind::file, nextNumber_++, "file", file_->toUtf8());
            sent_.back().file = std::move(file_);
            file_.reset();
        }
    }

    // One request: its name, number and any `extra` word, then the length
    // and bytes of its body (a hush has none).
    void send(Kind kind, unsigned number, const QByteArray& name, const QByteArray& body,
              const QByteArray& extra = {}) {
        QByteArray line = name + ' ' + QByteArray::number(number);
        if (!extra.isEmpty()) line += ' ' + extra;
        if (kind != Kind::hush) line += ' ' + QByteArray::number(body.size());
        line += '\n';
        child_->write(line);
        child_->write(body);
        sent_.push_back({kind, number, {}, {}});
        if (!deadline_.isActive()) deadline_.start();
    }

    void readReplies() {
        if (!child_) return;
        replies_ += child_->readAllStandardOutput();
        for (qsizetype eol; child_ && (eol = replies_.indexOf('\n')) >= 0;) {
            const QList<QByteArray> words = replies_.left(eol).split(' ');
            replies_.remove(0, eol + 1);
            const QByteArray& kind = words.value(0);
            const unsigned number = words.value(1).toUInt();
            if (kind == "hello") {
                greeted_ = true;
                deadline_.stop();
                if (number == 0) {
                    // This process never finds an output: the next sound
                    // tries a fresh one.
                    lost("nessuna uscita audio");
                    dropChild();
                    return;
                }
                back();
                pump();
            } else if (kind == "done") {
                if (!sent_.empty()) sent_.pop_front();
                served_ = true;
                if (sent_.empty()) {
                    deadline_.stop();
                } else {
                    deadline_.start();
                }
            } else if (kind == "said") {
                std::erase(unsaid_, number);
                emit said(number);
            } else if (kind == "alert") {
                emit alert();
            } else if (kind == "mute") {
                lost("il server audio si \u00e8 fermato");
                retryOnFreshProcess();
                return;
            }
        }
    }

    // The process found its sound server gone with requests not yet carried
    // out: a fresh process takes them over, and finds a server that has come
    // back in the meantime. A fresh process that fails them too fails them
    // for good.
    void retryOnFreshProcess() {
        const bool retry = served_;
        std::deque<Sent> undone;
        undone.swap(sent_);
        if (retry) {
            for (const Sent& s : undone) {
                if (s.kind == Kind::speech)
                    std::erase(unsaid_, s.number);  // told below, or by the fresh process
            }
        }
        dropChild();
        for (Sent& s : undone) {
            if (s.kind == Kind::file) {
                if (!retry) {
                    emit alert();
                } else if (!file_) {
                    file_ = std::move(s.file);
                }  // else a newer sound cuts it off
            } else if (s.kind == Kind::speech && retry) {
                if (phrase_) {
                    emit said(s.number);  // a newer phrase cuts it off
                } else {
                    phrase_ = std::move(s.phrase);
                }
            }
        }
        pump();
    }

    void childEnded() {
        if (!child_ || sender() != child_) return;
        lost("il programma del suono si \u00e8 fermato");
        dropChild();
    }

    // Ends the sound process; whatever it had not yet done, or was still
    // saying, is told as failed.
    void dropChild() {
        deadline_.stop();
        if (child_) {
            QProcess* child = child_;
            child_ = nullptr;
            child->disconnect(this);
            connect(child, &QProcess::finished, child, &QObject::deleteLater);
            if (child->state() == QProcess::NotRunning) {
                child->deleteLater();
            } else {
                child->kill();
            }
        }
        failAll();
    }

    void failAll() {
        for (const Sent& s : sent_) {
            if (s.kind == Kind::file) emit alert();
        }
        sent_.clear();
        const PhraseLog& log = PhraseLog::instance();
        for (unsigned n : unsaid_) {
            if (log.on()) log.line("link %u failed: the sound process ended", n);
            emit said(n);
        }
        unsaid_.clear();
        if (file_) emit alert();
        file_.reset();
        if (phrase_) emit said(phrase_->number);
        phrase_.reset();
        hush_ = false;
    }

    void lost(const char* why) {
        if (heard_ == Heard::no) return;
        heard_ = Heard::no;
        std::fprintf(
            stderr,
            "melvora: suono non disponibile (%s): il programma continua senza suono finch\u00e9 non torna.\n",
            why);
        std::fflush(stderr);
    }

    void back() {
        if (heard_ == Heard::no) {
            std::fprintf(stderr, "melvora: suono di nuovo disponibile.\n");
            std::fflush(stderr);
        }
        heard_ = Heard::yes;
    }

    enum class Heard { unknown, yes, no };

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
    unsigned nextNumber_ = 1;
    Heard heard_ = Heard::unknown;
};

SoundService::SoundService(QString helperPath, QObject* parent) : QObject(parent) {
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("melvora-sound"));
    link_ = new SoundLink(std::move(helperPath));
    link_->moveToThread(thread_);
    connect(link_, &SoundLink::alert, this, &SoundService::alert);
    connect(link_, &SoundLink::said, this, &SoundService::said);
    thread_->start();
}

SoundService::~SoundService() {
    close();
    if (thread_->wait(1500)) {
        delete thread_;
    }  // a thread that hangs is left to the program's end
}

void SoundService::prepare() {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_] { l->prepare(); }, Qt::QueuedConnection);
}

void SoundService::playFile(const QString& path) {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_, path] { l->playFile(path); }, Qt::QueuedConnection);
}

void SoundService::speak(unsigned number, int rate, QByteArray samples) {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_, number, rate, samples = std::move(samples)] { l->speak(number, rate, samples); },
        Qt::QueuedConnection);
}

void SoundService::hush() {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_] { l->hush(); }, Qt::QueuedConnection);
}

void SoundService::close() {
    if (!link_) return;
    SoundLink* link = link_;
    link_ = nullptr;
    link->disconnect(this);
    QMetaObject::invokeMethod(
        link,
        [link] {
            delete link;  // ends the sound process, in the thread that started it
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
}

}  // namespace melvora

#include "soundservice.moc"
