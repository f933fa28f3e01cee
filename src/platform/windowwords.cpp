#include "platform/windowwords.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <array>

#include "platform/binding.h"

namespace melvora {

namespace {

constexpr const char* context = "MELVORA";

// The language of the windows made from now on: one for the program, as the
// translators installed are.
Language windowLanguage = Language::it;

// The windows' own texts, as the layouts write them: what Qt Linguist shows
// a translator. The keys' captions, the tasks and everything the logic says
// are in the logic's catalogue (common/lang/), so that what is shown, said
// and typed agree.
constexpr std::array texts{
    QT_TRANSLATE_NOOP("MELVORA", "Frazioni di quantit\u00e0 continue 1"),
    QT_TRANSLATE_NOOP("MELVORA", "Frazioni di quantit\u00e0 continue 2"),
    QT_TRANSLATE_NOOP("MELVORA", "ELABORAZIONE"),
    QT_TRANSLATE_NOOP("MELVORA", "AIUTO"),
    QT_TRANSLATE_NOOP("MELVORA", "Secondi impiegati per ogni risposta"),
    QT_TRANSLATE_NOOP("MELVORA", "Secondi impiegati per ogni esercizio"),
    QT_TRANSLATE_NOOP("MELVORA", "FRAZIONI DI QUANTITA' CONTINUE"),
    QT_TRANSLATE_NOOP("MELVORA", "Esercitazione"),
    QT_TRANSLATE_NOOP("MELVORA", "FRAZIONI  DI  QUANTITA'   CONTINUE"),
    QT_TRANSLATE_NOOP("MELVORA",
                      "Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la "
                      "frazione due quinti"),
    QT_TRANSLATE_NOOP("MELVORA", "ISTRUZIONI"),
    QT_TRANSLATE_NOOP("MELVORA", "Autore"),
    QT_TRANSLATE_NOOP("MELVORA", "Sito dell'autore:"),
    QT_TRANSLATE_NOOP("MELVORA", "Email:"),
    QT_TRANSLATE_NOOP("MELVORA", "Chi sei?"),
};

}  // namespace

bool WindowWords::use(Language language) {
    // Arabic and Chinese letters are drawn by the fonts the system falls back to.
    letFontsFallBack(language == Language::ar || language == Language::zh);
    windowLanguage = language;
    // Arabic windows read from the right: their menus, message boxes and
    // texts are mirrored (the fraction keeps its number over number).
    QGuiApplication::setLayoutDirection(infoOf(language).rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (installed_) QCoreApplication::removeTranslator(&own_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    installed_ = qtInstalled_ = false;
    if (language == Language::it) return true;
    const QString locale = QString::fromLatin1(infoOf(language).qtLocale.data(),
                                               static_cast<qsizetype>(infoOf(language).qtLocale.size()));
    if (qt_.load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    if (!own_.load(QStringLiteral(":/i18n/melvora_") + locale)) return false;
    installed_ = QCoreApplication::installTranslator(&own_);
    return installed_;
}

QString shownText(std::string_view text) {
    const std::string source(text);
    return QCoreApplication::translate(context, source.c_str());
}

QString captionText(std::string_view text) {
    const std::string_view shown = shownCaption(text, windowLanguageWords());
    if (shown.data() != text.data()) return qtext(shown);
    return shownText(text);
}

QString menuText(std::string_view italian, char letter) {
    const QString caption = captionText(italian);
    if (caption.startsWith(QLatin1Char(letter), Qt::CaseInsensitive)) return QLatin1Char('&') + caption;
    return caption + QStringLiteral(" (&") + QLatin1Char(letter) + QLatin1Char(')');
}

const Words& windowLanguageWords() {
    return wordsOf(windowLanguage);
}

std::span<const char* const> translatedWindowTexts() {
    return texts;
}

}  // namespace melvora
