// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/commandline.h"

#include "ui/windowtexts.h"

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
        return refuse(kOneFileOnly);
    }
    if (files.isEmpty() || files.front().isEmpty()) {
        return {};
    }
    return {std::nullopt, QFileInfo(files.front()).absoluteFilePath()};
}

} // namespace kvizor::ui
