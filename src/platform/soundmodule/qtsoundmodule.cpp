/*
 * Makes a new player on each call and passes its ownership to the caller; the file player gets no
 * QObject parent.
 */
#include "platform/soundmodule/qtsoundmodule.h"

#include "platform/soundmodule/qtfileplayer.h"
#include "platform/soundmodule/qtsampleplayer.h"

namespace melvora {

std::unique_ptr<FilePlayer> QtSoundModule::createFilePlayer() {
    return std::make_unique<QtFilePlayer>();
}

std::unique_ptr<SamplePlayer> QtSoundModule::createSamplePlayer() {
    return std::make_unique<QtSamplePlayer>();
}

}  // namespace melvora
