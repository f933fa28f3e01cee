#include "app/qtcommandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "app/qtteacheroptions.h"

namespace melvora {

namespace {

// The options Qt reads itself when the application object is made; they
// stay out of the help, and their values are not taken for anything else.
void acceptQtOptions(QCommandLineParser& parser) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "qwindowgeometry",
          "geometry", "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "name"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valore"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Mostra questo aiuto ed esce.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Mostra la versione del programma ed esce.")};
};

void declareOptions(QCommandLineParser& parser, const Options& o) {
    parser.setApplicationDescription(
        QStringLiteral("Esercizi sulle frazioni di una quantità continua per la scuola primaria."));
    parser.addOption(o.help);
    parser.addOption(o.version);
    addTeacherOptions(parser);
    record::addReportOptions(parser);
}

void readOptions(const QCommandLineParser& parser, const Options&, CommandLine& line) {
    const auto choices = readTeacherChoices(parser, &line.record);
    if (!choices) {
        line.exitStatus = 1;  // the wrong value has been reported
        return;
    }
    line.choices = *choices;
    bool wrong = false;
    line.report = record::readReportRequest(parser, wrong);
    if (wrong) line.exitStatus = 1;
}

// Qt's parser writes its headings in English; the teacher reads Italian.
QString italianHelp(QString text) {
    text.replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName());
    text.replace(QStringLiteral("Usage: "), QStringLiteral("Uso: "));
    text.replace(QStringLiteral("[options]"), QStringLiteral("[opzioni]"));
    text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOpzioni:\n"));
    text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nArgomenti:\n"));
    return text;
}

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Options o;
    declareOptions(parser, o);
    acceptQtOptions(parser);

    CommandLine line;
    const QString program = QCoreApplication::applicationName();
    if (!parser.parse(arguments)) {
        QString error = parser.errorText();
        if (!parser.unknownOptionNames().isEmpty())
            error = QStringLiteral("opzione sconosciuta: %1")
                        .arg(parser.unknownOptionNames().join(QStringLiteral(", ")));
        print(stderr, QStringLiteral("%1: %2\nPer l'elenco delle opzioni: %1 --help\n").arg(program, error));
        line.exitStatus = 2;
        return line;
    }
    if (parser.isSet(o.help)) {
        print(stdout, italianHelp(parser.helpText()));
        line.exitStatus = 0;
        return line;
    }
    if (parser.isSet(o.version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        line.exitStatus = 0;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr, QStringLiteral("%1: argomento inatteso: %2\nPer l'elenco delle opzioni: %1 --help\n")
                          .arg(program, parser.positionalArguments().constFirst()));
        line.exitStatus = 2;
        return line;
    }
    readOptions(parser, o, line);
    return line;
}

}  // namespace melvora
