#include "ui/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

constexpr int kUsageError = 2;

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

// The toolkit's own help and version options are not used: they end the
// process themselves, and their full help lists the toolkit's options, which
// this line does not take (the toolkit's environment variables do the same).
CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Квизор 2.0 (Kvizor 2.0): a vocabulary drill.\n"
        u"Opens FILE, a module (.lrn) or a dictionary (.dic) in the Windows-1251 code page,\n"
        u"as its file browser does; a directory as FILE is shown in the file browser."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Show this help and exit."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Show the version and exit."_s);
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(u"FILE"_s, u"The module to open."_s, u"[FILE]"_s);

    const auto refuse = [&parser](const QString &complaint) {
        print(stderr, QCoreApplication::applicationName() + u": "_s + complaint + u"\n\n"_s +
                          parser.helpText());
        return CommandLine{kUsageError, {}};
    };
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return {0, {}};
    }
    if (parser.isSet(version)) {
        print(stdout, QCoreApplication::applicationName() + u' ' +
                          QCoreApplication::applicationVersion() + u'\n');
        return {0, {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return refuse(u"Only one FILE may be given."_s);
    }
    if (files.isEmpty() || files.front().isEmpty()) {
        return {};
    }
    return {std::nullopt, QFileInfo(files.front()).absoluteFilePath()};
}

} // namespace kvizor::ui
