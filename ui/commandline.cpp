// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/commandline.h"

#include "ui/windowtexts.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <cstdio>
#include <optional>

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
CommandLine parseCommandLine(const QList<SystemName> &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kCommandLineDescription);
    const QCommandLineOption help({u"h"_s, u"help"_s}, kHelpOptionText);
    const QCommandLineOption version({u"v"_s, u"version"_s}, kVersionOptionText);
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(u"FILE"_s, kFileArgumentText, u"[FILE]"_s);

    const auto refuse = [&parser](const QString &complaint) {
        print(stderr, QCoreApplication::applicationName() + u": "_s + complaint + u"\n\n"_s +
                          parser.helpText());
        return CommandLine{kUsageError, {}};
    };
    // The parser works on text; the file is taken back as the name it came as.
    QStringList texts;
    QHash<QString, SystemName> nameOf;
    for (const SystemName &argument : arguments) {
        texts.push_back(losslessText(argument));
        nameOf.insert(texts.back(), argument);
    }
    if (!parser.parse(texts)) {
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
        return refuse(kOneFileOnly);
    }
    if (files.isEmpty() || files.front().isEmpty()) {
        return {};
    }
    return {std::nullopt, absolutePath(nameOf.value(files.front()))};
}

CommandLine readCommandLine(int &argc, char *argv[]) {
    const QList<SystemName> arguments = systemArguments(argc, argv);
    const QCoreApplication terminal(argc, argv);
    return parseCommandLine(arguments);
}

} // namespace kvizor::ui
