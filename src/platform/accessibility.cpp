#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/keywidget.h"
#include "platform/topwindow.h"

namespace melvora {

namespace {

const char* const hiddenProperty = "melvoraHiddenFromScreenReaders";

bool hidden(const QObject* o) {
    return o->property(hiddenProperty).toBool();
}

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

// A window's client area or a frame, without the widgets left out.
class SurfaceAccessible final : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(QWidget* w)
        : QAccessibleWidget(w, w->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Grouping) {}

    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto list = shown();
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const auto list = shown();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == child->object()) return static_cast<int>(i);
        return -1;
    }

private:
    std::vector<QWidget*> shown() const {
        std::vector<QWidget*> list;
        for (QObject* o : widget()->children()) {
            if (!o->isWidgetType()) continue;
            auto* w = static_cast<QWidget*>(o);
            if (!w->isWindow() && !hidden(w)) list.push_back(w);
        }
        return list;
    }
};

class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(NoticeWords* n) : QAccessibleWidget(n, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<NoticeWords*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("melvora::KeyWidget"))
        return new KeyAccessible(static_cast<KeyWidget*>(w));
    if (className == QLatin1String("melvora::SurfaceWidget")) return new SurfaceAccessible(w);
    if (className == QLatin1String("melvora::PictureObject"))
        return new QAccessibleWidget(w, QAccessible::Graphic);
    if (className == QLatin1String("melvora::RowObject"))
        return new QAccessibleWidget(w, QAccessible::Grouping);
    if (className == QLatin1String("melvora::NoticeWords"))
        return new NoticeAccessible(static_cast<NoticeWords*>(w));
    if (className == QLatin1String("melvora::TopWindow"))
        return new QAccessibleWidget(w, QAccessible::Window);
    // Screen readers read an alert's text as it opens.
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

void hideFromScreenReaders(QWidget* widget) {
    widget->setProperty(hiddenProperty, true);
}

PictureObject::PictureObject(QWidget* parent, const QString& name) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(name);
}

void PictureObject::setDescription(const QString& description) {
    // Qt tells screen readers of the change itself.
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

RowObject::RowObject(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);  // the logic gives it the focus, as it does the keys
    hide();
}

void RowObject::setName(const QString& name) {
    if (accessibleName() != name) setAccessibleName(name);
}

NoticeWords::NoticeWords(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(1, 1);
    // Hidden until it has words: shown with its window, an empty notice is
    // read out as the window opens ("notifica.", and nothing after it).
    hide();
}

void NoticeWords::say(const QString& text) {
    text_ = text;
    if (text.isEmpty()) return;
    // Screen readers announce a notice as it shows; Qt tells them of a widget
    // that shows for the first time itself.
    if (isHidden()) {
        show();
        return;
    }
    if (!QAccessible::isActive()) return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

Notice::Notice(QWidget* parent) : QObject(parent), parent_(parent) {
    words_.reserve(kept);
    words_.push_back(new NoticeWords(parent));
}

void Notice::say(const QString& text) {
    if (text.isEmpty()) {
        words_[newest_]->say(text);  // nothing to announce
        return;
    }
    // The words before stay as they were said, for a screen reader still on
    // its way to them; once `kept` are there, the oldest make way.
    hideFromScreenReaders(words_[newest_]);
    if (words_.size() < kept) {
        words_.push_back(new NoticeWords(parent_));
        newest_ = words_.size() - 1;
    } else {
        newest_ = (newest_ + 1) % kept;
    }
    NoticeWords* next = words_[newest_];
    next->setProperty(hiddenProperty, false);
    next->say(text);
}

}  // namespace melvora
