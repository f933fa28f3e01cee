// The sound service and the voice's afterSaying() against stand-in sound
// processes that behave well, stop answering, never speak, find no output or
// lose their sound server: whatever the process does, `then` runs exactly
// once and never waits for ever, and a sound lost with its server is played
// by a fresh process.

#include "platform/soundservice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "common/soundwire.h"
#include "platform/espeakvoice.h"

namespace melvora {
namespace {

// A stand-in for melvora-sound, in Python: it speaks the same protocol and
// writes what it does to `log` ("start", "speech N", "file N", "said N",
// "tick N", "round N").
// `mode` chooses how it behaves.
constexpr const char* standIn = R"PY(#!/usr/bin/env python3
import os, select, sys, time
mode, log = sys.argv[1], sys.argv[2]
def note(line):
    with open(log, "a") as f:
        f.write(line + "\n")
def reply(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()
note("start")
note("pid %d" % os.getpid())
starts = open(log).read().count("start")
if mode == "never_greets":
    time.sleep(600)
reply("hello 0" if mode == "no_output" else "hello 1")
inbox, due = b"", []
while True:
    wait = max(0, min(t for t, _ in due) - time.time()) if due else None
    ready = select.select([0], [], [], wait)[0]
    for t, n in [d for d in due if d[0] <= time.time()]:
        due.remove((t, n))
        note("said %d" % n)
        reply("said %d" % n)
    if not ready:
        continue
    chunk = os.read(0, 65536)
    if not chunk:
        sys.exit(0)
    inbox += chunk
    while b"\n" in inbox:
        head, rest = inbox.split(b"\n", 1)
        words = head.decode().split()
        length = int(words[-1]) if words[0] in ("file", "speech") else 0
        if len(rest) < length:
            break
        inbox = rest[length:]
        n = int(words[1])
        if words[0] == "file" and mode == "mute_once" and starts == 1 and "file" in open(log).read():
            reply("mute")
            sys.exit(0)
        if words[0] in ("tick", "round") and mode == "mute_on_tone" and starts == 1:
            reply("mute")
            sys.exit(0)
        note("%s %d" % (words[0], n))
        if words[0] in ("tick", "round") and mode == "stuck_tones":
            time.sleep(600)
        if words[0] in ("tick", "round") and mode == "slow_tones":
            time.sleep(0.5)
        reply("done %d" % n)
        if words[0] == "speech":
            for d in list(due):
                due.remove(d)
                note("said %d" % d[1])
                reply("said %d" % d[1])
            if mode != "never_says":
                due.append((time.time() + 0.3, n))
)PY";

class SoundServiceTest : public ::testing::Test {
protected:
    // A sound process that behaves as `mode` says; its log is log().
    QString standInFor(const QString& mode) {
        const QString script = dir_.filePath(QStringLiteral("stand-in.py"));
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(standIn);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString launcher = dir_.filePath(QStringLiteral("melvora-sound"));
        QFile l(launcher);
        EXPECT_TRUE(l.open(QIODevice::WriteOnly));
        l.write(QStringLiteral("#!/bin/sh\nexec python3 '%1' '%2' '%3'\n").arg(script, mode, log()).toUtf8());
        l.close();
        l.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return launcher;
    }
    QString log() const { return dir_.filePath(QStringLiteral("log")); }
    QString logText() const {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The process id of the first stand-in that started; 0 before one has.
    pid_t firstPid() const {
        const QString text = logText();
        const qsizetype at = text.indexOf(QStringLiteral("pid "));
        return at < 0 ? 0 : text.mid(at + 4).section(QLatin1Char('\n'), 0, 0).toInt();
    }

    QTemporaryDir dir_;
};

// How long a `then` may take at the most: a short phrase, the two seconds a
// silent process is given, and the margin.
constexpr int thenWithinMs = 15000;

// Whether `holds` comes true within `ms`, the event loop turning meanwhile.
// (Qt's QTRY_ macros would not do: one that fails only returns from the
// test, which GoogleTest then counts as passed.)
template <class Condition>
bool within(int ms, Condition holds) {
    QElapsedTimer t;
    t.start();
    while (!holds()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}

TEST_F(SoundServiceTest, ThenRunsOnceThePhraseHasBeenHeardAndNotBefore) {
    SoundService service(standInFor(QStringLiteral("answers")));
    EspeakVoice voice(service);
    voice.say("ciao");
    bool heardWhenRun = false;
    int runs = 0;
    voice.afterSaying([&] {
        ++runs;
        heardWhenRun = logText().contains(QStringLiteral("said 1"));
    });
    ASSERT_TRUE(within(thenWithinMs, [&] { return runs == 1; }));
    EXPECT_TRUE(heardWhenRun) << qPrintable(logText());
    voice.shutDown(1000);
}

// The voice reads the pupil's language: the language told before the first
// phrase and one told between phrases, each phrase heard to its end; a
// language whose voice is missing leaves the program silent, not stuck.
TEST_F(SoundServiceTest, TheVoiceSpeaksThePupilsLanguage) {
    // The voice's own lines go to the phrase log the test's run names.
    const char* phrases = std::getenv("MELVORA_SOUND_LOG");
    ASSERT_TRUE(phrases && *phrases) << "the test runs with MELVORA_SOUND_LOG set";
    const auto voiceLog = [&] {
        QFile f(QString::fromLocal8Bit(phrases));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString before = voiceLog();
    const auto voiceSpeaks = [&](const char* name) {
        return voiceLog()
            .mid(before.size())
            .contains(QStringLiteral("voice speaks ") + QLatin1String(name) + QLatin1Char('\n'));
    };
    SoundService service(standInFor(QStringLiteral("answers")));
    EspeakVoice voice(service);
    voice.speakIn("uk");
    voice.say("\u0442\u0440\u0438 \u043f'\u044f\u0442\u0438\u0445");
    int runs = 0;
    voice.afterSaying([&] { ++runs; });
    ASSERT_TRUE(within(thenWithinMs, [&] { return runs == 1; }));
    EXPECT_TRUE(voiceSpeaks("uk")) << qPrintable(voiceLog());
    EXPECT_FALSE(voiceSpeaks("it")) << qPrintable(voiceLog());
    EXPECT_TRUE(logText().contains(QStringLiteral("said 1"))) << qPrintable(logText());

    voice.speakIn("cmn-latn-pinyin");
    voice.say("\u4e94\u5206\u4e4b\u4e09");
    voice.afterSaying([&] { ++runs; });
    ASSERT_TRUE(within(thenWithinMs, [&] { return runs == 2; }));
    EXPECT_TRUE(voiceSpeaks("cmn-latn-pinyin")) << qPrintable(voiceLog());
    EXPECT_TRUE(logText().contains(QStringLiteral("said 2"))) << qPrintable(logText());

    voice.speakIn("xx-nessuna");
    voice.say("ciao");
    voice.afterSaying([&] { ++runs; });
    ASSERT_TRUE(within(thenWithinMs, [&] { return runs == 3; }));
    EXPECT_FALSE(logText().contains(QStringLiteral("said 3"))) << qPrintable(logText());
    voice.shutDown(1000);
}

// Whatever the sound process does, `then` runs, once.
TEST_F(SoundServiceTest, ThenAlwaysRunsOnce) {
    for (const char* mode : {"never_says", "never_greets", "no_output", "missing"}) {
        SCOPED_TRACE(mode);
        const QString path = QString::fromLatin1(mode) == QLatin1String("missing")
                                 ? dir_.filePath(QStringLiteral("nothing-here"))
                                 : standInFor(QString::fromLatin1(mode));
        SoundService service(path);
        EspeakVoice voice(service);
        voice.say("un mezzo");
        int runs = 0;
        voice.afterSaying([&] { ++runs; });
        ASSERT_TRUE(within(thenWithinMs, [&] { return runs == 1; }));
        // Nothing that comes later (a late end, the process ended) runs it again.
        voice.say("due terzi");
        voice.shutDown(1000);
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1);
        QFile::remove(log());
    }
}

TEST_F(SoundServiceTest, ThenWithNothingSaidRunsFromTheEventLoop) {
    SoundService service(standInFor(QStringLiteral("answers")));
    EspeakVoice voice(service);
    int runs = 0;
    voice.afterSaying([&] { ++runs; });
    EXPECT_EQ(runs, 0);  // never from inside the caller
    ASSERT_TRUE(within(5000, [&] { return runs == 1; }));
}

TEST_F(SoundServiceTest, ANewerPhraseCutsOffTheOneWaitedFor) {
    SoundService service(standInFor(QStringLiteral("never_says")));
    EspeakVoice voice(service);
    voice.say("costruire la figura");
    int runs = 0;
    voice.afterSaying([&] { ++runs; });
    voice.say("esci");
    ASSERT_TRUE(within(5000, [&] { return runs == 1; }));
    voice.shutDown(1000);
}

TEST_F(SoundServiceTest, ANewerThenReplacesTheOneWaiting) {
    SoundService service(standInFor(QStringLiteral("answers")));
    EspeakVoice voice(service);
    voice.say("scrivere il valore");
    int first = 0;
    int second = 0;
    voice.afterSaying([&] { ++first; });
    voice.afterSaying([&] { ++second; });
    ASSERT_TRUE(within(thenWithinMs, [&] { return second == 1; }));
    EXPECT_EQ(first, 0);
    voice.shutDown(1000);
}

// The process whose sound server went away says so with the request it could
// not carry out; a fresh process plays it.
TEST_F(SoundServiceTest, ASoundLostWithItsServerIsPlayedByAFreshProcess) {
    SoundService service(standInFor(QStringLiteral("mute_once")));
    QSignalSpy alerts(&service, &SoundService::alert);
    service.playFile(QStringLiteral("/first.wav"));
    ASSERT_TRUE(within(5000, [&] { return logText().contains(QStringLiteral("file 1")); }));
    service.playFile(QStringLiteral("/second.wav"));
    ASSERT_TRUE(within(thenWithinMs, [&] { return logText().count(QStringLiteral("file")) == 2; }));
    EXPECT_EQ(logText().count(QStringLiteral("start")), 2) << qPrintable(logText());
    EXPECT_EQ(alerts.count(), 0);
}

// A phrase longer than the sound process takes is never sent: it is told as
// said at once, and the same process says the next one.
TEST_F(SoundServiceTest, APhraseTooLongToSendIsToldAsSaidAndTheProcessGoesOn) {
    SoundService service(standInFor(QStringLiteral("answers")));
    QSignalSpy said(&service, &SoundService::said);
    service.speak(1, 22050, QByteArray(static_cast<qsizetype>(soundwire::largestBody) + 2, '\0'));
    ASSERT_TRUE(within(thenWithinMs, [&] { return said.count() == 1; }));
    EXPECT_EQ(said.at(0).at(0).toUInt(), 1u);
    service.speak(2, 22050, QByteArray(4410, '\0'));
    ASSERT_TRUE(within(thenWithinMs, [&] { return said.count() == 2; }));
    EXPECT_EQ(said.at(1).at(0).toUInt(), 2u);
    EXPECT_FALSE(logText().contains(QStringLiteral("speech 1"))) << qPrintable(logText());
    EXPECT_TRUE(logText().contains(QStringLiteral("speech 2"))) << qPrintable(logText());
    EXPECT_EQ(logText().count(QStringLiteral("start")), 1) << qPrintable(logText());
}

// A process that does not answer is ended; the sound is the alert, and the
// next sound starts a fresh process.
TEST_F(SoundServiceTest, AProcessThatDoesNotAnswerIsReplaced) {
    SoundService service(standInFor(QStringLiteral("never_greets")));
    QSignalSpy alerts(&service, &SoundService::alert);
    service.playFile(QStringLiteral("/first.wav"));
    ASSERT_TRUE(within(thenWithinMs, [&] { return alerts.count() == 1; }));
    service.playFile(QStringLiteral("/second.wav"));
    ASSERT_TRUE(within(thenWithinMs, [&] { return alerts.count() == 2; }));
    EXPECT_EQ(logText().count(QStringLiteral("start")), 2) << qPrintable(logText());
}

// Steps' tones asked for faster than the sound process carries them out
// never queue: the one being played, then only the newest. One that the
// process never carries out (its sound server stuck) holds the one after it
// until the process is ended, and costs nothing else: the next sound plays on
// a fresh process, and the tones that waited are not played late.
TEST_F(SoundServiceTest, StepsTonesNeverPileUp) {
    const auto count = [this](const char* word) { return logText().count(QLatin1String(word)); };
    {
        SoundService service(standInFor(QStringLiteral("slow_tones")));
        QSignalSpy said(&service, &SoundService::said);
        // A phrase heard to its end: the process has greeted the link, which
        // holds every request until it does (its "start" in the log is sooner).
        service.speak(1, 22050, QByteArray(4410, '\0'));
        ASSERT_TRUE(within(thenWithinMs, [&] { return said.count() == 1; }));
        for (int i = 0; i < 100; ++i) service.stepTone(i == 99);
        ASSERT_TRUE(within(thenWithinMs, [&] { return count("round") == 1; })) << qPrintable(logText());
        QTest::qWait(700);  // longer than the stand-in takes over a tone: any tone still queued would come
        EXPECT_EQ(count("tick"), 1) << qPrintable(logText());
        EXPECT_EQ(count("round"), 1) << qPrintable(logText());
        EXPECT_EQ(count("start"), 1) << qPrintable(logText());
    }
    QFile::remove(log());
    {
        SoundService service(standInFor(QStringLiteral("stuck_tones")));
        QSignalSpy alerts(&service, &SoundService::alert);
        QSignalSpy said(&service, &SoundService::said);
        service.speak(1, 22050, QByteArray(4410, '\0'));
        ASSERT_TRUE(within(thenWithinMs, [&] { return said.count() == 1; }));
        for (int i = 0; i < 200; ++i) service.stepTone(i % 5 == 4);
        ASSERT_TRUE(within(thenWithinMs, [&] { return count("tick") == 1; })) << qPrintable(logText());
        // The stuck process is ended, and no tone waiting behind it is told
        // as anything; the next sound starts a fresh process.
        const pid_t pid = firstPid();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(within(thenWithinMs, [pid] { return ::kill(pid, 0) != 0; }))
            << "the stuck process runs on";
        EXPECT_EQ(alerts.count(), 0) << "a lost tone is no alert";
        service.playFile(QStringLiteral("/after.wav"));
        EXPECT_TRUE(within(thenWithinMs, [&] { return count("file") == 1; })) << qPrintable(logText());
        QTest::qWait(500);
        EXPECT_EQ(count("tick") + count("round"), 1) << qPrintable(logText());
        EXPECT_EQ(count("start"), 2) << qPrintable(logText());
        EXPECT_EQ(alerts.count(), 0);
    }
}

// A sound server gone as a tone was to play: the process says so and ends;
// the tone is not played late by a fresh process, and it is no alert; the
// next step's tone starts a fresh process and is played.
TEST_F(SoundServiceTest, AToneLostWithItsServerIsNotPlayedLate) {
    const auto count = [this](const char* word) { return logText().count(QLatin1String(word)); };
    SoundService service(standInFor(QStringLiteral("mute_on_tone")));
    QSignalSpy alerts(&service, &SoundService::alert);
    service.stepTone(false);
    ASSERT_TRUE(within(thenWithinMs, [&] { return count("start") == 1; }));
    // The stand-in ends as it says "mute": the link has let it go once no
    // process of it runs.
    const pid_t pid = firstPid();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(within(thenWithinMs, [pid] { return ::kill(pid, 0) != 0; }));
    QTest::qWait(200);
    EXPECT_EQ(count("start"), 1) << "the lost tone was tried again: " << qPrintable(logText());
    service.stepTone(true);
    EXPECT_TRUE(within(thenWithinMs, [&] { return count("round") == 1; })) << qPrintable(logText());
    EXPECT_EQ(count("tick"), 0) << qPrintable(logText());
    EXPECT_EQ(count("start"), 2) << qPrintable(logText());
    EXPECT_EQ(alerts.count(), 0);
}

}  // namespace
}  // namespace melvora

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // espeak-ng connects to a sound server as it starts: none here.
    setenv("PULSE_SERVER", "unix:/nonexistent/melvora-test", 1);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
