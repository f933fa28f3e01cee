#include "app/qtteacheroptions.h"

#include <cstdio>
#include <cstdlib>

#include "app/teachersettings.h"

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
        name(settings::highContrastKey),
        QStringLiteral("Alto contrasto: le parti colorate del quadrato in colori forti, con un bordo scuro "
                       "e un tratteggio, per chi vede poco o confonde i colori.")));
}

std::optional<TeacherChoices> readTeacherChoices(const QCommandLineParser& parser) {
    settings::CommandLine given;
    if (parser.isSet(name(settings::scanKey)))
        given.scanSeconds = parser.value(name(settings::scanKey)).toStdString();
    given.voice = parser.isSet(name(settings::voiceKey));
    given.highContrast = parser.isSet(name(settings::highContrastKey));
    const auto files = settings::readSettingsFiles(settings::settingsFiles(
        std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_CONFIG_DIRS")));
    const settings::Outcome out = settings::choose(given, files);
    if (!out.error.empty()) {
        std::fprintf(stderr, "%s\n", out.error.c_str());
        return std::nullopt;
    }
    for (const std::string& w : out.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    return out.choices;
}

}  // namespace melvora
