#pragma once
#include <QObject>
#include <QString>
#include <QtPlugin>
#include <cstdint>
#include <memory>
#include <vector>

namespace melvora {

// The program's sound machinery lives in a module of its own, loaded at run
// time (QPluginLoader), so that Qt Multimedia and everything it pulls in (the
// sound server's client, sound-file and codec libraries) is not mapped while
// the program starts: no sound can play before the pupil's first right answer.
// The program builds the module beside its executable (melvora-sound.so) and
// installs it in its own library folder (lib/melvora/). QtSound finds and
// loads it; everything else in the program only sees the Sound port.
//
// What the module offers are players: objects living in the user-interface
// thread whose calls return at once and never block on the sound server.
//
//   SoundModule::createFilePlayer()  plays wave files; a new play() cuts off
//                                    the sound still playing; a file that
//                                    cannot be played (missing, broken,
//                                    truncated, no sound output at all) rings
//                                    the desktop's alert instead, once.
//
// Adding another kind of player (say, one that plays synthesized speech as
// 16-bit mono samples at a given rate, a new phrase cutting off the old):
//   1. declare its abstract class here, next to FilePlayer, e.g.
//        class SamplePlayer {
//        public:
//            virtual ~SamplePlayer() = default;
//            // Plays `samples` (signed 16-bit, mono) at `rate` per second,
//            // cutting off what this player is still playing.
//            virtual void play(std::vector<std::int16_t> samples, int rate) = 0;
//            virtual void stop() = 0;
//        };
//   2. add its factory to SoundModule (virtual std::unique_ptr<SamplePlayer>
//      createSamplePlayer() = 0;) and bump the version in soundModuleIid;
//   3. implement it in platform/soundmodule/ (the module's sources, the only
//      ones linked with Qt Multimedia) and return it from QtSoundModule;
//   4. reach it from the program through QtSound::module(), which loads the
//      module on first use (waiting for a load already under way).
// The module and the program are always built and installed together; a
// stale module of another version is refused at load time, and the program
// then rings the alert where a sound should have played.
class FilePlayer {
public:
    virtual ~FilePlayer() = default;
    // Connects to the sound output now rather than at the first play, so
    // that the first sound starts as soon as any later one.
    virtual void prepare() = 0;
    virtual void play(const QString& path) = 0;
};

// Plays synthesised speech. Unlike the file player it lives in the thread
// that made it (the voice's own), which it may block on a sound server
// that hangs, never the user-interface thread.
class SamplePlayer {
public:
    virtual ~SamplePlayer() = default;
    // Whether a sound output was found: without one nothing is ever heard.
    virtual bool hasOutput() const = 0;
    // Plays `samples` (signed 16-bit, mono) at `rate` per second, cutting
    // off what this player is still playing.
    virtual void play(std::vector<std::int16_t> samples, int rate) = 0;
    virtual void stop() = 0;
};

class SoundModule {
public:
    virtual ~SoundModule() = default;
    virtual std::unique_ptr<FilePlayer> createFilePlayer() = 0;
    virtual std::unique_ptr<SamplePlayer> createSamplePlayer() = 0;
};

}  // namespace melvora

#define MELVORA_SOUND_MODULE_IID "org.melvora.SoundModule/2"
Q_DECLARE_INTERFACE(melvora::SoundModule, MELVORA_SOUND_MODULE_IID)
