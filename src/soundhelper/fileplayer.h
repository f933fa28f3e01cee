#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QSoundEffect;

namespace melvora {

// Plays wave files, a new one cutting off the one still playing, each through
// its own fresh QSoundEffect: one effect reused for several plays sooner or
// later stays "playing" in silence. Qt never reports some unplayable files (a
// truncated one just keeps loading), so a file is judged before Qt sees it,
// and a sound still not ready soon after the call counts as unplayable too;
// either way `cannotPlay` runs, once for that call.
class FilePlayer final : public QObject {
    Q_OBJECT

public:
    explicit FilePlayer(std::function<void()> cannotPlay, QObject* parent = nullptr);
    ~FilePlayer() override;

    void play(const QString& path);

private:
    void dropCurrent();
    void giveUp();
    void onStatusChanged();
    void onReadyDeadline();

    std::function<void()> cannotPlay_;
    QPointer<QSoundEffect> current_;
    QTimer readyDeadline_;
};

}  // namespace melvora
