#include "platform/soundlink.h"

#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/phraselog.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace melvora {

namespace {

// How long the sound process may take to answer a request, its greeting
// included. Connecting and starting a sound take milliseconds; a process
// still silent after this long waits on a sound server that does not answer.
constexpr int answerWithinMs = 2000;

#ifdef __linux__
constexpr unsigned closeRangeCloexec = 1U << 2;  // CLOSE_RANGE_CLOEXEC, Linux 5.11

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

SoundLink::SoundLink(QString path) : path_(std::move(path)) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(answerWithinMs);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        lost("il server audio non risponde");
        dropChild();
    });
}

SoundLink::~SoundLink() {
    close();
}

void SoundLink::prepare() {
    if (!child_ && !closed_) start();
}

void SoundLink::playFile(const QString& path) {
    file_ = path;  // one still waiting is cut off before it began
    pump();
}

void SoundLink::speak(unsigned number, int rate, const QByteArray& samples) {
    if (phrase_) {  // cut off before it began
        if (const PhraseLog& log = PhraseLog::instance(); log.on())
            log.line("link %u cut off before it was sent", phrase_->number);
        emit said(phrase_->number);
    }
    phrase_ = Phrase{number, rate, samples};
    hush_ = false;
    pump();
}

void SoundLink::hush() {
    if (phrase_) emit said(phrase_->number);
    phrase_.reset();
    hush_ = true;
    pump();
}

void SoundLink::stepTone(bool roundBegins) {
    tone_ = roundBegins ? soundwire::Request::round : soundwire::Request::tick;
    pump();
}

void SoundLink::close() {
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

void SoundLink::start() {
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
void SoundLink::pump() {
    if (closed_ || (!file_ && !phrase_ && !hush_ && !tone_)) return;
    if (!child_) {
        start();
        return;
    }
    if (!greeted_) return;
    if (hush_) send({soundwire::Request::hush, nextNumber_++});
    hush_ = false;
    if (phrase_) sendPhrase();
    if (file_) sendFile();
    if (tone_ && !toneSent()) sendTone();
}

void SoundLink::sendTone() {
    send({*tone_, nextNumber_++});
    tone_.reset();
}

bool SoundLink::toneSent() const {
    return std::ranges::any_of(sent_, [](const Sent& s) {
        return s.kind == soundwire::Request::tick || s.kind == soundwire::Request::round;
    });
}

// A phrase the sound process would not take (over twenty minutes long) is told
// as said at once, and the process goes on.
void SoundLink::sendPhrase() {
    const soundwire::RequestHead head{soundwire::Request::speech, phrase_->number, phrase_->rate,
                                      static_cast<std::size_t>(phrase_->samples.size())};
    const PhraseLog& log = PhraseLog::instance();
    if (!soundwire::fits(head)) {
        if (log.on()) log.line("link %u cannot be sent", phrase_->number);
        emit said(phrase_->number);
    } else {
        send(head, phrase_->samples);
        if (log.on()) log.line("link %u sent", phrase_->number);
        sent_.back().phrase = std::move(phrase_);
        unsaid_.push_back(sent_.back().number);
    }
    phrase_.reset();
}

// A path the sound process would not take cannot be played: the alert.
void SoundLink::sendFile() {
    const QByteArray path = file_->toUtf8();
    const soundwire::RequestHead head{soundwire::Request::file, nextNumber_++, 0,
                                      static_cast<std::size_t>(path.size())};
    if (!soundwire::fits(head)) {
        emit alert();
    } else {
        send(head, path);
        sent_.back().file = std::move(file_);
    }
    file_.reset();
}

// One request: its first line, then its body (a hush has none).
void SoundLink::send(const soundwire::RequestHead& head, const QByteArray& body) {
    child_->write(QByteArray::fromStdString(soundwire::requestLine(head)));
    child_->write(body);
    sent_.push_back({head.kind, head.number, {}, {}});
    if (!deadline_.isActive()) deadline_.start();
}

void SoundLink::readReplies() {
    if (!child_) return;
    replies_ += child_->readAllStandardOutput();
    for (qsizetype eol; child_ && (eol = replies_.indexOf('\n')) >= 0;) {
        const std::optional<soundwire::ReplyLine> reply =
            soundwire::readReply(std::string_view(replies_.constData(), static_cast<std::size_t>(eol)));
        replies_.remove(0, eol + 1);
        if (!reply) continue;  // no reply of the sound process's: nothing to act on
        switch (reply->kind) {
            case soundwire::Reply::hello:
                greeted_ = true;
                deadline_.stop();
                if (reply->number == 0) {
                    // This process never finds an output: the next sound
                    // tries a fresh one.
                    lost("nessuna uscita audio");
                    dropChild();
                    return;
                }
                back();
                pump();
                break;
            case soundwire::Reply::done:
                if (!sent_.empty()) sent_.pop_front();
                served_ = true;
                if (sent_.empty()) {
                    deadline_.stop();
                } else {
                    deadline_.start();
                }
                if (tone_) pump();  // the tone that waited for the one before
                break;
            case soundwire::Reply::said:
                std::erase(unsaid_, reply->number);
                emit heard(reply->number);
                emit said(reply->number);
                break;
            case soundwire::Reply::alert:
                emit alert();
                break;
            case soundwire::Reply::mute:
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
void SoundLink::retryOnFreshProcess() {
    const bool retry = served_;
    std::deque<Sent> undone;
    undone.swap(sent_);
    if (retry) {
        for (const Sent& s : undone) {
            if (s.kind == soundwire::Request::speech)
                std::erase(unsaid_, s.number);  // told below, or by the fresh process
        }
    }
    dropChild();
    for (Sent& s : undone) {
        if (s.kind == soundwire::Request::file) {
            if (!retry) {
                emit alert();
            } else if (!file_) {
                file_ = std::move(s.file);
            }  // else a newer sound cuts it off
        } else if (s.kind == soundwire::Request::speech && retry) {
            if (phrase_) {
                emit said(s.number);  // a newer phrase cuts it off
            } else {
                phrase_ = std::move(s.phrase);
            }
        }
    }
    pump();
}

void SoundLink::childEnded() {
    if (!child_ || sender() != child_) return;
    lost("il programma del suono si \u00e8 fermato");
    dropChild();
}

// Ends the sound process; whatever it had not yet done, or was still
// saying, is told as failed.
void SoundLink::dropChild() {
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

void SoundLink::failAll() {
    for (const Sent& s : sent_) {
        if (s.kind == soundwire::Request::file) emit alert();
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
    tone_.reset();  // a step's tone heard later would mislead
}

void SoundLink::lost(const char* why) {
    if (heard_ == Heard::no) return;
    heard_ = Heard::no;
    std::fprintf(
        stderr,
        "melvora: suono non disponibile (%s): il programma continua senza suono finch\u00e9 non torna.\n",
        why);
    std::fflush(stderr);
}

void SoundLink::back() {
    if (heard_ == Heard::no) {
        std::fprintf(stderr, "melvora: suono di nuovo disponibile.\n");
        std::fflush(stderr);
    }
    heard_ = Heard::yes;
}

}  // namespace melvora
