#include "platform/soundmodule/qtsoundmodule.h"

#include "platform/soundmodule/qtfileplayer.h"

namespace melvora {

std::unique_ptr<FilePlayer> QtSoundModule::createFilePlayer() {
    return std::make_unique<QtFilePlayer>();
}

}  // namespace melvora
