#include "screen/qtexercisewindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "common/contrast.h"
#include "common/spokentext.h"
#include "platform/accessibility.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/qtinput.h"
#include "platform/screenreaderwatch.h"
#include "platform/staycentred.h"
#include "platform/surfacewidget.h"
#include "platform/tilewidget.h"
#include "screen/inputchoices.h"
#include "screen/qtkeypad.h"
#include "screen/spokenview.h"

namespace melvora {

namespace {
// The font of the window's title band: the message reads as the window does.
constexpr Font messageFont{"Arial", 15.75, true};
}  // namespace

struct QtExerciseWindow::Shown {
    explicit Shown(const Controls& c)
        : lblRisultato1(*c.label("lblRisultato1")),
          lblRisultatoB(*c.label("lblRisultatoB")),
          line1(c.line("Line1")),
          lblEsito(*c.label("lblEsito")),
          explanation(*c.label("explanation")),
          LblOperazione(*c.label("LblOperazione")),
          lblRisEsatte(*c.label("lblRisEsatte")),
          lblRisErrate(*c.label("lblRisErrate")),
          LblTempoParziale(*c.label("LblTempoParziale")),
          LblTempoTotale(*c.label("LblTempoTotale")),
          fraAiuto(*c.surface("fraAiuto")),
          Frame4(*c.surface("Frame4")) {}

    QLabel& lblRisultato1;
    QLabel& lblRisultatoB;
    LineRef line1;
    QLabel& lblEsito;
    QLabel& explanation;
    QLabel& LblOperazione;
    QLabel& lblRisEsatte;
    QLabel& lblRisErrate;
    QLabel& LblTempoParziale;
    QLabel& LblTempoTotale;
    SurfaceWidget& fraAiuto;
    SurfaceWidget& Frame4;
};

QtExerciseWindow::QtExerciseWindow(const screenlayout::Variant& variant, std::span<const ControlSpec> keypad,
                                   ProgramPorts ports, MakeLogic makeLogic)
    : TopWindow(variant.window),
      ports_(std::move(ports)),
      pacer_([this] { mirror(); }),
      task_(shownCaption(variant.label10, ports_.aids.words())) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A screen reader says the window's description as it opens, right after
    // its title and before the key in focus: the task is heard first.
    setAccessibleDescription(QString::fromStdString(spokenLine(task_)));
    controls().build(screenlayout::controls(variant));
    controls().build(keypad);
    // The record says "lettore di schermo" only when one is running, not
    // whenever something reads the window.
    if (ports_.aids.record) ScreenReaderWatch::start();
    logic_ = makeLogic({ports_.clock, ports_.random, ports_.sound, *this, *this, programFolder(), ports_.aids,
                        pacer_, [] { return ScreenReaderWatch::running(); }});
    shown_ = std::make_unique<Shown>(controls());
    const auto count = logic_->view().keys.size();
    keys_.resize(count, nullptr);
    keyPressTaken_.resize(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        keys_[i] = controls().key(("Option2(" + std::to_string(i) + ")"));
        wireKey(keys_[i], FocusTarget::key(static_cast<int>(i)));
        keyDescriptions_.push_back(keys_[i]->accessibleDescription());
    }
    for (int i = 0; i < 2; ++i) {
        help_[static_cast<std::size_t>(i)] = controls().key("Option3(" + std::to_string(i) + ")");
        wireKey(help_[static_cast<std::size_t>(i)], FocusTarget::help(i));
    }
    // The tiles lie above the window's own lines and labels, made last and
    // raised once: raising them again would repaint the figure unchanged.
    // Screen readers find the square as one object over them, which tells
    // what it shows.
    for (int k = 1; k <= 9; ++k) {
        auto* t = new TileWidget(client());
        t->setObjectName(QStringLiteral("pic10(%1)").arg(k));
        hideFromScreenReaders(t);
        t->setMarked(ports_.aids.choices.highContrast);
        t->hide();
        t->raise();
        tiles_[static_cast<std::size_t>(k - 1)] = t;
    }
    square_ = new PictureObject(client(), QStringLiteral("Quadrato"));
    square_->setObjectName(QStringLiteral("square"));
    square_->setGeometry(controls().rect(screenlayout::squareBounds(variant)));
    // The fraction is read as one, from its upper label.
    hideFromScreenReaders(&shown_->lblRisultatoB);
    helpCaption_ = shown_->fraAiuto.accessibleName().toStdString();
    for (RowObject*& r : rows_) {
        r = new RowObject(client());
        r->setObjectName(QStringLiteral("litRow"));
        r->installEventFilter(this);
    }
    notice_ = new Notice(client());
    notice_->setObjectName(QStringLiteral("notice"));
    // Where the pupil looks for the highlight: the keypad, covered while the
    // scan rests by the words that say so.
    restNote_ = new QLabel(qtext(ports_.aids.words().said(Phrase::ScanResting)), &shown_->Frame4);
    restNote_->setObjectName(QStringLiteral("restNote"));
    restNote_->setFont(controls().zoom().font(messageFont));
    restNote_->setWordWrap(true);
    restNote_->setAlignment(Qt::AlignCenter);
    restNote_->setAutoFillBackground(true);
    QPalette notePalette = restNote_->palette();
    notePalette.setColor(QPalette::WindowText, qcolour(colours::ink));
    notePalette.setColor(QPalette::Window, qcolour(colours::cream));
    restNote_->setPalette(notePalette);
    restNote_->setGeometry(shown_->Frame4.rect());
    restNote_->hide();
    // The switch that opened this window acts here only once it is let go.
    input_ = wireKeypad(*this, ports_.aids.choices,
                        {.keyDown = [this](int code, int character) { logic_->keyDown(code, character); },
                         .keyUp = [this](int code) { logic_->keyUp(code); },
                         .mirror = [this] { mirror(); },
                         .ignoreKeysHeldFromBefore = logic_->automaticScanning()});
    logic_->Load();
    mirror();
}

bool& QtExerciseWindow::pressTaken(FocusTarget target) {
    const auto i = static_cast<std::size_t>(target.index);
    if (target.kind == FocusTarget::Kind::Help) return helpPressTaken_[i];
    return keyPressTaken_[i];
}

QtExerciseWindow::~QtExerciseWindow() = default;

void QtExerciseWindow::wireKey(KeyWidget* w, FocusTarget target) {
    w->onPress = [this, target] {
        const bool dwell = input_ && input_->dwellClicking();
        pressTaken(target) = logic_->mousePress(target, dwell ? ways::dwell : ways::mouse);
        mirror();
    };
    w->onRelease = [this, target](bool) {
        if (!pressTaken(target)) return;
        pressTaken(target) = false;
        logic_->mouseRelease(target);
        mirror();
    };
}

void QtExerciseWindow::mirror() {
    if (!logic_) return;
    const ExerciseView& v = logic_->view();
    Shown& s = *shown_;
    const bool strong = ports_.aids.choices.highContrast;
    const QColor display = qcolour(contrast::shown(v.displayColour, strong));
    for (QLabel* l : {&s.lblRisultato1, &s.lblRisultatoB}) {
        QPalette pal = l->palette();
        if (pal.color(QPalette::WindowText) != display) {
            pal.setColor(QPalette::WindowText, display);
            l->setPalette(pal);
        }
    }
    setLabelText(&s.lblRisultato1, v.lblRisultato1);
    setLabelText(&s.lblRisultatoB, v.lblRisultatoB);
    s.line1.surface->setLineVisible(s.line1.index, v.fractionBarVisible);
    s.line1.surface->setLineColour(s.line1.index, display);
    setLabelText(&s.lblEsito, v.lblEsito);
    setLabelText(&s.explanation, v.explanation);
    s.explanation.setVisible(!v.explanation.empty());
    setLabelText(&s.LblOperazione, v.LblOperazione);
    setLabelText(&s.lblRisEsatte, v.lblRisEsatte);
    setLabelText(&s.lblRisErrate, v.lblRisErrate);
    setLabelText(&s.LblTempoParziale, v.LblTempoParziale);
    setLabelText(&s.LblTempoTotale, v.LblTempoTotale);
    s.fraAiuto.setVisible(v.helpVisible);
    s.Frame4.setLookEnabled(v.keypadEnabled);
    if (restNote_->isVisible() != logic_->scanResting()) {
        restNote_->setVisible(logic_->scanResting());
        restNote_->raise();
    }

    QWidget* focusWidget = client();
    // Every key of a lit row wears the ring, not only the row's first.
    const auto ringed = [&](FocusTarget t) {
        return v.focus == t || std::ranges::count(logic_->litRow(), t) > 0;
    };
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const KeyFace& f = v.keys[i];
        const auto target = FocusTarget::key(static_cast<int>(i));
        keys_[i]->setFace(f.enabled, f.value, qcolour(f.back));
        keys_[i]->setUsable(f.usable);
        // While a message lies over the window, its own key has the one ring.
        keys_[i]->setFocusLook(ringed(target) && !boxOpen_);
        if (v.focus == target) focusWidget = keys_[i];
    }
    for (int i = 0; i < 2; ++i) {
        const KeyFace& f = v.help[static_cast<std::size_t>(i)];
        KeyWidget* w = help_[static_cast<std::size_t>(i)];
        w->setFace(true, f.value, qcolour(f.back));
        w->setUsable(f.usable);
        w->setFocusLook(ringed(FocusTarget::help(i)) && !boxOpen_);
        if (v.focus == FocusTarget::help(i)) focusWidget = w;
    }
    // A lit row is one element for screen readers: the focus is on the row.
    // Another row is another object, so that the focus moves and the new
    // row is read as it is lit.
    const std::vector<FocusTarget>& row = logic_->litRow();
    if (!row.empty()) {
        const QString rowName = QString::fromStdString(logic_->litRowName());
        const RowObject* before = rows_[litRow_];
        if (before->isVisible() && before->accessibleName() != rowName)
            litRow_ = (litRow_ + 1) % rows_.size();
        RowObject* lit = rows_[litRow_];
        QRect over;
        for (const FocusTarget t : row) {
            const QWidget* k = t.kind == FocusTarget::Kind::Help
                                   ? static_cast<QWidget*>(help_[static_cast<std::size_t>(t.index)])
                                   : keys_[static_cast<std::size_t>(t.index)];
            over |= QRect(k->mapTo(client(), QPoint(0, 0)), k->size());
        }
        if (lit->geometry() != over) lit->setGeometry(over);
        lit->setName(rowName);
        if (!lit->isVisible()) lit->show();
        focusWidget = lit;
    }
    const auto& parts = v.tiles;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        TileWidget* t = tiles_[k];
        const QRect r = controls().rect(parts[k].rect);
        if (t->geometry() != r) t->setGeometry(r);
        t->setColour(qcolour(contrast::shown(parts[k].colour, strong)));
        if (t->isVisible() != parts[k].visible) t->setVisible(parts[k].visible);
    }
    // What the focus change carries is in place before the focus moves, and
    // the notice follows it: a screen reader reads the focus as it comes and
    // cuts short what it was saying.
    const std::string notice = tellingNow(v);
    mirrorForScreenReaders(v);
    if (!boxOpen_ && focusWidget->isVisible() && QApplication::focusWidget() != focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
    // Hidden once the focus has left it, so that Qt moves it nowhere else.
    for (RowObject* r : rows_)
        if (r->isVisible() && (row.empty() || r != rows_[litRow_])) r->hide();
    if (!notice.empty()) notice_->say(QString::fromStdString(notice));
}

void QtExerciseWindow::mirrorForScreenReaders(const ExerciseView& v) {
    Shown& s = *shown_;
    const Words& words = ports_.aids.words();
    const SpokenView spoken = spokenView(v, words);
    square_->setDescription(QString::fromStdString(spoken.square));
    const auto name = [](QWidget& l, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (l.accessibleName() != t) l.setAccessibleName(t);
    };
    name(s.lblRisultato1, spoken.fraction);
    QLabel* values[] = {&s.LblOperazione, &s.lblRisEsatte, &s.lblRisErrate, &s.LblTempoParziale,
                        &s.LblTempoTotale};
    for (std::size_t i = 0; i < spoken.score.size(); ++i) name(*values[i], spoken.score[i]);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const int k = static_cast<int>(i);
        const QString d = QString::fromStdString(keyDescription(
            keyDescriptions_[i].toStdString(), logic_->whyIdleTold(k), telling_.withKey(k), words));
        if (keys_[i]->accessibleDescription() != d) keys_[i]->setAccessibleDescription(d);
    }
    name(s.fraAiuto, helpPanelName(helpCaption_, telling_.helpLead()));
}

void QtExerciseWindow::announce(const ExerciseView& v) {
    const std::string notice = tellingNow(v);
    if (!notice.empty()) notice_->say(QString::fromStdString(notice));
}

std::string QtExerciseWindow::tellingNow(const ExerciseView& v) {
    // Nothing is announced before the window is there to hear it; then its
    // task, once, with what the opened window shows: once the window is
    // active, so that a screen reader has said its title and the focused
    // key, or at the next change should the window system not activate it.
    if (!activated_) return {};
    if (!announcedOnce_ && !isActiveWindow() && !openingHeld_) {
        openingHeld_ = true;
        return {};
    }
    const Words& words = ports_.aids.words();
    // The task was heard with the window itself; the opening tells what the view shows.
    std::string notice = announcedOnce_ ? telling_.next(announced_, v, words) : openingNotice({}, v, words);
    announcedOnce_ = true;
    announced_ = v;
    const ExerciseScreen::IdlePress& idle = logic_->idlePress();
    if (idle.count != idleTold_) {
        idleTold_ = idle.count;
        notice = joinedNotice(notice, idle.words);
    }
    return notice;
}

void QtExerciseWindow::information(const std::string& title, const std::string& text) {
    // The box runs a loop of its own: what lies behind it must be up to date,
    // and shows no focus ring of its own beside the box's.
    boxOpen_ = true;
    mirror();
    // In the program's font at the size of the window's headings, and never
    // over the fraction the pupil is working on. Under automatic scanning the
    // box opens on the switch's press, and the switch works the box too.
    QRect fraction;
    for (const char* name : {"lblRisultato1", "lblRisultatoB"}) {
        const QWidget* part = controls().widget(name);
        if (part) fraction |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    }
    const auto box = informationBox(this, qtext(title), qtext(text), controls().zoom().font(messageFont),
                                    fraction, logic_->automaticScanning());
    QtInput input(box.get(), inputSettingsOf(ports_.aids.choices, QtInput::keyOfSwitchName));
    box->exec();
    takeKeysBack(this);
    keys().forgetKeysDown();
    boxOpen_ = false;
}

void QtExerciseWindow::showStartWindow() {
    if (ports_.showStartWindow) ports_.showStartWindow();
}

void QtExerciseWindow::closeThisWindow() {
    QTimer::singleShot(0, this, [this] { close(); });
}

void QtExerciseWindow::closeEvent(QCloseEvent* event) {
    keys().flush();
    if (logic_) logic_->Unload();
    event->accept();
}

bool QtExerciseWindow::event(QEvent* event) {
    // The window's first activation puts the focus on its first key; later
    // activations (after a message box, say) leave the focus where it is.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !activated_ && logic_) {
        activated_ = true;
        QTimer::singleShot(0, this, [this] {
            logic_->Activate();
            mirror();
        });
    } else if (event->type() == QEvent::WindowActivate && !announcedOnce_ && logic_) {
        // The opening announcement waited for the window to become active.
        QTimer::singleShot(0, this, [this] { announce(logic_->view()); });
    }
    return TopWindow::event(event);
}

}  // namespace melvora
