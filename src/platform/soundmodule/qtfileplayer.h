#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/soundmodule.h"

class QSoundEffect;

namespace melvora {

// Plays each sound through its own fresh QSoundEffect: one effect reused for
// several plays sooner or later stays "playing" in silence. Qt never reports
// some unplayable files (a truncated one just keeps loading), so a file is
// judged before Qt sees it, and a sound still not ready soon after the call
// counts as unplayable too; either way the desktop's alert sounds instead.
class QtFilePlayer final : public QObject, public FilePlayer {
    Q_OBJECT

public:
    explicit QtFilePlayer(QObject* parent = nullptr);
    ~QtFilePlayer() override;

    void prepare() override;
    void play(const QString& path) override;

private:
    void dropCurrent();
    void giveUp();
    void onStatusChanged();
    void onReadyDeadline();

    QPointer<QSoundEffect> current_;
    QTimer readyDeadline_;
};

}  // namespace melvora
