/*
 * Declares the teacher's options to Qt's parser and later reads them back, merged with the
 * settings files. Both halves build the option names from the same settings keys, so what the
 * first declares the second finds. The parser must have been given the options and have parsed the
 * arguments before readTeacherChoices is called.
 */
#include "app/qtteacheroptions.h"

#include <cstdio>
#include <cstdlib>

#include "app/teachersettings.h"

namespace melvora {

namespace {
// The length is passed along because a string_view need not end in a null character.
QString name(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
}  // namespace

void addTeacherOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        name(settings::scanKey),
        QStringLiteral("Scansione automatica: il tasto evidenziato avanza da solo ogni SECONDI secondi "
                       "(da 0,5 a 10, per esempio 1,5); SPAZIO o INVIO premono il tasto evidenziato."),
        QStringLiteral("SECONDI")));
    // With no value name this option is a plain flag; the others here expect a value after them.
    parser.addOption(QCommandLineOption(
        name(settings::voiceKey),
        QStringLiteral(
            "Voce: legge ad alta voce il tasto evidenziato, la frazione da costruire e gli esiti.")));
    parser.addOption(QCommandLineOption(
        name(settings::dwellKey),
        QStringLiteral(
            "Sosta: un tasto agisce quando il puntatore resta fermo su di esso per SECONDI secondi "
            "(da 0,5 a 5), per chi usa un puntatore oculare o a testa."),
        QStringLiteral("SECONDI")));
    parser.addOption(QCommandLineOption(
        name(settings::switchKey),
        QStringLiteral("Interruttore: uno o due tasti (per esempio F7, oppure 1,2) o clic (il tasto sinistro "
                       "del mouse); con la scansione automatica premono il tasto evidenziato, altrimenti il "
                       "primo sposta l'evidenziazione e il secondo preme."),
        QStringLiteral("TASTO[,TASTO]")));
    // This option and the pause take milliseconds, while scanning and dwell take seconds: half a
    // second is 500 here and 0,5 there.
    parser.addOption(QCommandLineOption(
        name(settings::acceptanceKey),
        QStringLiteral("Tempo di accettazione: una pressione conta solo se dura almeno MS millisecondi "
                       "(da 0 a 2000)."),
        QStringLiteral("MS")));
    parser.addOption(QCommandLineOption(
        name(settings::pauseKey),
        QStringLiteral("Pausa dopo una pressione: per MS millisecondi (da 0 a 3000) le altre pressioni non "
                       "contano."),
        QStringLiteral("MS")));
}

// Nothing is returned when the choices contain an error, so the caller must test the result before
// using it.
std::optional<TeacherChoices> readTeacherChoices(const QCommandLineParser& parser) {
    settings::CommandLine given;
    if (parser.isSet(name(settings::scanKey)))
        given.scanSeconds = parser.value(name(settings::scanKey)).toStdString();
    given.voice = parser.isSet(name(settings::voiceKey));
    // An option that was not given becomes nullopt rather than an empty string, which keeps
    // "absent" apart from "given with an empty value". The text is passed on as typed: "1,5" is
    // still those three characters here, and the ranges named in the help are not checked at this
    // point.
    const auto value = [&](std::string_view key) -> std::optional<std::string> {
        if (!parser.isSet(name(key))) return std::nullopt;
        return parser.value(name(key)).toStdString();
    };
    given.dwellSeconds = value(settings::dwellKey);
    given.switches = value(settings::switchKey);
    given.acceptanceMs = value(settings::acceptanceKey);
    given.pauseMs = value(settings::pauseKey);
    const auto files = settings::readSettingsFiles(settings::settingsFiles(
        std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_CONFIG_DIRS")));
    const settings::Outcome out = settings::choose(given, files);
    // An error is printed alone; the warnings about the files appear only when the choices can be
    // used.
    if (!out.error.empty()) {
        std::fprintf(stderr, "%s\n", out.error.c_str());
        return std::nullopt;
    }
    for (const std::string& w : out.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    return out.choices;
}

}  // namespace melvora
