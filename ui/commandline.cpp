// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/commandline.h"

#include "ui/windowtexts.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

constexpr int kUsageError = 2;

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// An argument as text for the parser, told apart from every other argument: a
// UTF-8 one as its letters; in any other, each byte beyond ASCII stands for
// itself as one of the code units U+DC80 to U+DCFF, which no UTF-8 text holds.
QString argumentText(const QByteArray &argument) {
    QString text = QString::fromUtf8(argument);
    if (text.toUtf8() == argument) {
        return text;
    }
    text.clear();
    for (const char byte : argument) {
        const auto code = static_cast<unsigned char>(byte);
        text.push_back(code < 0x80 ? QChar(code) : QChar(0xDC00 + code));
    }
    return text;
}

// `file` taken from the current directory, as the system's bytes.
QByteArray absolutePath(const QByteArray &file) {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (file.startsWith('/') || error) {
        return file;
    }
    return QByteArray::fromStdString(current.native()) + '/' + file;
}

} // namespace

QList<QByteArray> argumentsOf(int argc, const char *const argv[]) {
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(QByteArray(argv[i]));
    }
    return arguments;
}

// The toolkit's own help and version options are not used: they end the
// process themselves, and their full help lists the toolkit's options, which
// this line does not take (the toolkit's environment variables do the same).
CommandLine parseCommandLine(const QList<QByteArray> &arguments) {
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
    // The parser works on text; the file is taken back as the bytes it came as.
    QStringList texts;
    QHash<QString, QByteArray> bytesOf;
    for (const QByteArray &argument : arguments) {
        texts.push_back(argumentText(argument));
        bytesOf.insert(texts.back(), argument);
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
    return {std::nullopt, absolutePath(bytesOf.value(files.front()))};
}

CommandLine readCommandLine(int &argc, char *argv[]) {
    const QList<QByteArray> arguments = argumentsOf(argc, argv);
    const QCoreApplication terminal(argc, argv);
    return parseCommandLine(arguments);
}

} // namespace kvizor::ui
