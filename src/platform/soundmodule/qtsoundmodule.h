#pragma once
#include <QObject>

#include "platform/soundmodule.h"

namespace melvora {

// The module's one entry point, which QPluginLoader instantiates.
class QtSoundModule final : public QObject, public SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MELVORA_SOUND_MODULE_IID)
    Q_INTERFACES(melvora::SoundModule)

public:
    std::unique_ptr<FilePlayer> createFilePlayer() override;
    std::unique_ptr<SamplePlayer> createSamplePlayer() override;
};

}  // namespace melvora
