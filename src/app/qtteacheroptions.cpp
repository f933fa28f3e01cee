#include "app/qtteacheroptions.h"

#include <cstdio>
#include <cstdlib>

#include "app/teachersettings.h"
#include "record/recordstore.h"

namespace melvora {

namespace {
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
    parser.addOption(QCommandLineOption(
        name(settings::voiceKey),
        QStringLiteral(
            "Voce: legge ad alta voce il tasto evidenziato, la frazione da costruire e gli esiti.")));
    parser.addOption(QCommandLineOption(
        name(settings::recordKey),
        QStringLiteral("Registro: ogni risposta dell'alunno \u00e8 salvata nella CARTELLA (anche condivisa "
                       "in rete da pi\u00f9 computer); \"s\u00ec\" \u00e8 la cartella predefinita "
                       "~/.local/share/melvora."),
        QStringLiteral("CARTELLA")));
    parser.addOption(QCommandLineOption(
        name(settings::pupilKey),
        QStringLiteral("Il nome dell'alunno nel registro (se manca, il nome di accesso); con --resoconto "
                       "o --esporta, l'alunno di cui si vogliono le risposte."),
        QStringLiteral("NOME")));
}

std::optional<TeacherChoices> readTeacherChoices(const QCommandLineParser& parser, RecordChoices* record) {
    settings::CommandLine given;
    if (parser.isSet(name(settings::scanKey)))
        given.scanSeconds = parser.value(name(settings::scanKey)).toStdString();
    given.voice = parser.isSet(name(settings::voiceKey));
    if (parser.isSet(name(settings::recordKey)))
        given.recordFolder = parser.value(name(settings::recordKey)).toStdString();
    if (parser.isSet(name(settings::pupilKey)))
        given.pupil = parser.value(name(settings::pupilKey)).toStdString();
    given.defaultRecordFolder = record::defaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    given.loginName = record::loginName();
    if (const char* home = std::getenv("HOME")) given.home = home;
    const auto files = settings::readSettingsFiles(settings::settingsFiles(
        std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_CONFIG_DIRS")));
    const settings::Outcome out = settings::choose(given, files);
    if (!out.error.empty()) {
        std::fprintf(stderr, "%s\n", out.error.c_str());
        return std::nullopt;
    }
    for (const std::string& w : out.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    if (record) *record = out.record;
    return out.choices;
}

}  // namespace melvora
