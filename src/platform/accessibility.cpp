#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>

#include "platform/keywidget.h"
#include "platform/topwindow.h"

namespace melvora {

namespace {

// A key stays enabled for Qt, to keep receiving the release of a press that
// disabled it: whether it can be used is its own look and the frames around it.
class KeyAccessible final : public QAccessibleWidget {
public:
    explicit KeyAccessible(KeyWidget* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const KeyWidget* k = key();
        if (!k->lookEnabled() || !k->usable()) {
            s.disabled = true;
            s.focusable = false;
        }
        s.pressed = k->lookPressed();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) key()->click();
    }

private:
    KeyWidget* key() const { return static_cast<KeyWidget*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("melvora::KeyWidget"))
        return new KeyAccessible(static_cast<KeyWidget*>(w));
    if (className == QLatin1String("melvora::TopWindow"))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (className == QLatin1String("QMessageBox")) return new QAccessibleWidget(w, QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

}  // namespace melvora
