#include "app/frminizio.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/startlayout.h"
#include "platform/accessibility.h"
#include "platform/binding.h"
#include "platform/focusring.h"
#include "platform/keywidget.h"
#include "platform/windowwords.h"
#include "screen/qtkeypad.h"

namespace melvora {

namespace {
// The program's focus ring over a menu entry, drawn over the menu bar: the
// bar's own highlight shows only while a menu is open.
class EntryRing final : public QWidget {
public:
    // Thinner than a key's and at the entry's very edge, so that it clears the entry's short word.
    EntryRing(QWidget* bar, double zoom)
        : QWidget(bar), ring_{0, std::max(2, static_cast<int>(std::lround(2 * zoom)))} {
        setObjectName(QStringLiteral("menuFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hideFromScreenReaders(this);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFocusRing(p, rect(), ring_);
    }

private:
    FocusRing ring_;
};

}  // namespace

frmInizio::frmInizio(StartNavigator& navigator, const Aids& aids)
    : TopWindow(startlayout::window, true), pacer_([this] { mirror(); }), menu_(navigator, aids, pacer_) {
    setWindowIcon(QApplication::windowIcon());
    controls().build(startlayout::controls);
    label1_ = controls().label("Label1");
    label3_ = controls().label("Label3");
    label5_ = controls().label("Label5");
    QAction* autore = menuBar()->addAction(menuText("Autore", 'A'));
    autore->setObjectName(QStringLiteral("mnuAutore"));
    QAction* istruzioni = menuBar()->addAction(menuText("Istruzioni", 'I'));
    istruzioni->setObjectName(QStringLiteral("mnuIstruzioni"));
    connect(autore, &QAction::triggered, this, [this] { menu_.menuAutore(); });
    connect(istruzioni, &QAction::triggered, this, [this] { menu_.menuIstruzioni(); });
    entries_ = {autore, istruzioni};
    entryRing_ = new EntryRing(menuBar(), controls().zoom().factor);
    // The keys reach the start window's logic while the scan is on the menu.
    menuBar()->installEventFilter(this);

    for (int i = 0; i < StartMenu::buttonCount; ++i) {
        KeyWidget* b = controls().key("Command1(" + std::to_string(i) + ")");
        buttons_[static_cast<std::size_t>(i)] = b;
        // A push button clicks when the mouse comes up over it.
        b->onRelease = [this, i](bool inside) {
            if (!inside) return;
            menu_.mouseClick(i);
            mirror();
        };
    }
    // Tab moves between the buttons in their tab order, as a window system does.
    wireKeypad(*this, aids.choices,
               {.keyDown = [this](int code, int character) { menu_.keyDown(code, character); },
                .keyUp = [this](int code) { menu_.keyUp(code); },
                .tab = [this](bool backwards) { menu_.tab(backwards); },
                .mirror = [this] { mirror(); },
                .ignoreKeysHeldFromBefore = menu_.view().automaticScanning});
    menu_.Load();
    mirror();
}

void frmInizio::mirror() {
    const StartView v = menu_.view();
    setLabelText(label1_, v.label1);
    // The ways in, in a language that takes more room, whole in their place.
    if (windowLanguageWords().language() != Language::it) fitText(label1_, label1_->size());
    setLabelText(label3_, v.label3);
    setLabelText(label5_, v.label5);
    const QString details = qtext(v.label3Details);
    if (label3_->toolTip() != details) {
        label3_->setToolTip(details);
        label3_->setAccessibleDescription(details);
    }
    for (int i = 0; i < StartMenu::buttonCount; ++i) {
        KeyWidget* b = buttons_[static_cast<std::size_t>(i)];
        b->setFocusLook(v.focusedButton == i);
        if (v.focusedButton == i && isVisible() && QApplication::focusWidget() != b) b->setFocus();
    }
    mirrorMenuEntry(v.focusedMenuEntry);
}

// A menu entry reached by the scan: the menu bar has the focus, the entry is
// its active one (which screen readers read as focused) and wears the ring.
void frmInizio::mirrorMenuEntry(int entry) {
    if (entry < 0) {
        if (ringedEntry_ >= 0) {
            entryRing_->hide();
            if (menuBar()->activeAction()) menuBar()->setActiveAction(nullptr);
            ringedEntry_ = -1;
        }
        return;
    }
    QAction* action = entries_[static_cast<std::size_t>(entry)];
    const int margin = 3;  // pixels beyond the entry's own highlight on either side
    const QRect at = menuBar()->actionGeometry(action).adjusted(-margin, 0, margin, 0) & menuBar()->rect();
    if (entryRing_->geometry() != at) entryRing_->setGeometry(at);
    entryRing_->show();
    entryRing_->raise();
    if (isVisible() && QApplication::focusWidget() != menuBar()) menuBar()->setFocus(Qt::OtherFocusReason);
    if (ringedEntry_ == entry) return;
    ringedEntry_ = entry;
    menuBar()->setActiveAction(action);
    QAccessibleEvent focused(menuBar(), QAccessible::Focus);
    focused.setChild(static_cast<int>(menuBar()->actions().indexOf(action)));
    QAccessible::updateAccessibility(&focused);
}

void frmInizio::showRecordProblem(const std::string& text) {
    menu_.ShowRecordProblem(text);
    if (menu_.view().label3 != text) return;  // an earlier problem was shown
    // A longer sentence than the bar's own texts: smaller, on two lines.
    QFont small = label3_->font();
    small.setPixelSize(std::max(10, small.pixelSize() / 2));
    small.setBold(false);
    label3_->setFont(small);
    label3_->setWordWrap(true);
    label3_->raise();
    label3_->setAccessibleName(QString::fromStdString(text));
    mirror();
}

void frmInizio::showEvent(QShowEvent* event) {
    TopWindow::showEvent(event);
    menu_.Shown();
}

void frmInizio::hideEvent(QHideEvent* event) {
    TopWindow::hideEvent(event);
    menu_.Hidden();
}

void frmInizio::closeEvent(QCloseEvent* event) {
    event->accept();
    menu_.QueryUnload();
}

}  // namespace melvora
