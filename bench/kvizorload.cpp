// SPDX-License-Identifier: GPL-3.0-or-later

// kvizor-load [--pairs] FILE: loads a module exactly as opening it in the
// program does and prints the result as one line of JSON, so that loading can
// be checked and timed from outside.
//
// Exit status: 0 loaded (an information box's text, if any, on stderr);
// 1 the error box's text on stderr and no JSON; 2 not a module's extension.

#include "bench/console.h"

#include "engine/messages.h"
#include "engine/moduleloader.h"
#include "engine/pairtable.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kvizor;

void appendJsonString(std::string &out, TextView text) {
    out.push_back('"');
    std::string utf8;
    appendUtf8(utf8, text);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
                out += escape;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

void writeAll(std::FILE *stream, const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Opens the one file named on the command line by that name as the system
// gave it, whatever its bytes.
class NamedFile final : public FileOpener {
public:
    explicit NamedFile(std::string path)
        : m_path(std::move(path)) {}

    std::unique_ptr<ByteSource> open(TextView, int &error) override {
        return DiskFileOpener::openPath(m_path, error);
    }

private:
    std::string m_path;
};

int usage() {
    std::fputs("usage: kvizor-load [--pairs] FILE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    console::useBinaryOutput();
    bool withPairs = false;
    std::optional<std::string> file;
    for (std::string &argument : console::arguments(argc, argv)) {
        if (argument == "--pairs") {
            withPairs = true;
        } else if (!file) {
            file = std::move(argument);
        } else {
            return usage();
        }
    }
    if (!file) {
        return usage();
    }

    const Text name = fromWtf8(*file);
    const ModuleFormat format = formatOfName(name);
    if (format == ModuleFormat::None) {
        return 2;
    }

    NamedFile disk(*file);
    StagedModule module;
    const LoadStatus status = loadModule(disk, name, format, module);
    if (!status.ok()) {
        writeAll(stderr, toUtf8(status.message()) + "\n");
        return 1;
    }
    const bool truncated = module.truncated;
    const Text firstCaption = module.firstCaption;
    const Text secondCaption = module.secondCaption;
    PairTable table;
    table.commit(std::move(module));
    if (truncated) {
        writeAll(stderr, toUtf8(kTruncatedModuleMessage) + "\n");
    }

    std::string out = "{\"firstCaption\": ";
    appendJsonString(out, firstCaption);
    out += ", \"secondCaption\": ";
    appendJsonString(out, secondCaption);
    out += ", \"pairCount\": " + std::to_string(table.PairCount());
    if (withPairs) {
        out += ", \"pairs\": [";
        for (std::int32_t i = 1; i <= table.PairCount(); ++i) {
            out += i == 1 ? "[" : ", [";
            appendJsonString(out, table.FirstSide(i));
            out += ", ";
            appendJsonString(out, table.SecondSide(i));
            out += "]";
        }
        out += "]";
    }
    out += "}\n";
    writeAll(stdout, out);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
