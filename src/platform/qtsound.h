#pragma once
#include <QObject>
#include <QString>
#include <future>
#include <memory>
#include <string>

#include "common/ports.h"
#include "platform/soundmodule.h"

namespace melvora {

// Where the sound module is: beside the executable (the build folder), or
// in the program's library folder of an installed program.
QString soundModulePath();

// The program's Sound. The machinery that plays is a module loaded at run
// time (see soundmodule.h), so that the program starts without it. prepare()
// loads it on a worker thread when a sound may soon be needed (an exercise
// window opens) and then connects to the sound output from this thread; a
// sound asked for before that has finished waits for the load, or loads the
// module there and then: no sound is ever lost. Without the module every
// sound becomes the desktop's alert.
class QtSound final : public QObject, public Sound {
    Q_OBJECT

public:
    explicit QtSound(QString modulePath = soundModulePath(), QObject* parent = nullptr);
    ~QtSound() override;

    // Starts loading the module, if that has not started yet; returns at once.
    void prepare();
    // The module, loaded now if it is not yet (waiting for a load under way);
    // null if it cannot be loaded.
    SoundModule* module();

    void playAsync(const std::string& path) override;

private:
    void finishLoading();

    QString modulePath_;
    std::future<bool> loading_;
    bool loaded_ = false;
    SoundModule* module_ = nullptr;  // owned by the plugin loader, for the program's life
    std::unique_ptr<FilePlayer> player_;
};

}  // namespace melvora
