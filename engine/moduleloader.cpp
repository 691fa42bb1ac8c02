// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/moduleloader.h"

#include "engine/linereader.h"
#include "engine/messages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

namespace kvizor {

namespace {

constexpr std::size_t kDicSampleLines = 100;

bool isLatinLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

bool isRussianLetter(char16_t unit) {
    return (unit >= u'\u0410' && unit <= u'\u044F' && unit != u'\u0419' && unit != u'\u0439') ||
           unit == u'\u0401' || unit == u'\u0451';
}

// An open module file; closing it is part of reading it.
class OpenedFile {
public:
    OpenedFile(FileOpener &opener, TextView name)
        : m_source(opener.open(name, m_openError)) {}

    ByteSource *source() const { return m_source.get(); }
    int openError() const { return m_openError; }

    // Closes the file; returns 0 or the system's error number.
    int close() { return std::exchange(m_source, nullptr)->close(); }

private:
    int m_openError = 0;
    std::unique_ptr<ByteSource> m_source;
};

LoadStatus ioFailure(int error) {
    return {LoadStatus::IoError, error};
}

// The end of a load: the first failure of reading or closing, in that order.
LoadStatus finish(OpenedFile &file, const LineReader &reader) {
    const int readError = reader.error();
    const int closeError = file.close();
    if (readError != 0) {
        return ioFailure(readError);
    }
    if (closeError != 0) {
        return ioFailure(closeError);
    }
    return {};
}

// Room for the decoded text: a byte decodes to at most one code unit, plus a
// little for the ", " that replaces a tab. Untouched room costs no memory.
std::size_t poolReserve(const ByteSource &source) {
    const auto size = source.sizeHint().value_or(0);
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(size + size / 16 + 64, TextPool::MaxUnits));
}

void reservePairs(StagedModule &module, const ByteSource &source, std::uint64_t minBytesPerPair) {
    const auto size = source.sizeHint().value_or(0);
    const auto pairs = std::min<std::uint64_t>(size / minBytesPerPair + 1, PairTable::Capacity);
    module.pairs.reserve(static_cast<std::size_t>(pairs));
}

// Whether the table takes one more pair; once it is full, the pairs still in
// the file are never read and the module is marked as cut short.
bool roomForAnotherPair(StagedModule &module) {
    module.truncated = module.pairs.size() == PairTable::Capacity;
    return !module.truncated;
}

std::uint32_t unitsSince(const TextPool &pool, std::uint32_t start) {
    return pool.size() - start;
}

// Makes a pair of the dictionary line that ends the pool at `start`: the text
// before the first "=" is the first side, the rest the second side without that
// "=" (the whole line when it holds none), each tab of it replaced by ", ".
void addDicPair(TextPool &pool, std::uint32_t start, StagedModule &module) {
    char16_t *const line = pool.data() + start;
    const std::uint32_t length = unitsSince(pool, start);
    char16_t *const lineEnd = line + length;
    char16_t *const separator = std::find(line, lineEnd, u'=');
    std::uint32_t firstLength = 0;
    char16_t *second = line;
    if (separator != lineEnd) {
        firstLength = static_cast<std::uint32_t>(separator - line);
        std::copy(separator + 1, lineEnd, separator);
        pool.shrinkBy(1);
        second = separator;
    }
    const auto secondLength =
        static_cast<std::size_t>(line + length - (separator != lineEnd) - second);
    const auto tabs = static_cast<std::size_t>(std::count(second, second + secondLength, u'\t'));
    if (tabs > 0) {
        // Widen from the back, so that every unit moves once.
        const std::size_t secondOffset = static_cast<std::size_t>(second - pool.data());
        for (std::size_t i = 0; i < tabs; ++i) {
            pool.push(u' ');
        }
        char16_t *const text = pool.data() + secondOffset;
        std::size_t to = secondLength + tabs;
        for (std::size_t from = secondLength; from-- > 0;) {
            if (text[from] == u'\t') {
                text[--to] = u' ';
                text[--to] = u',';
            } else {
                text[--to] = text[from];
            }
        }
    }
    module.addPair(start, firstLength, unitsSince(pool, start) - firstLength);
}

LoadStatus loadLrnPairs(FileOpener &opener, TextView name, StagedModule &module) {
    OpenedFile file(opener, name);
    if (file.source() == nullptr) {
        return ioFailure(file.openError());
    }
    module.pool = TextPool(poolReserve(*file.source()));
    reservePairs(module, *file.source(), 2);
    LineReader reader(*file.source());
    module.firstCaption = reader.readLine();
    module.secondCaption = reader.readLine();
    TextPool &pool = module.pool;
    while (!reader.atEnd() && roomForAnotherPair(module)) {
        const std::uint32_t start = pool.size();
        reader.readLineInto(pool);
        const std::uint32_t firstLength = unitsSince(pool, start);
        reader.readLineInto(pool);
        module.addPair(start, firstLength, unitsSince(pool, start) - firstLength);
    }
    return finish(file, reader);
}

// Latin and Russian letters of a text, counted unit by unit.
struct LetterCounts {
    std::size_t latin = 0;
    std::size_t russian = 0;

    void add(char16_t unit) {
        latin += isLatinLetter(unit);
        russian += isRussianLetter(unit);
    }
    std::u16string_view script() const {
        return latin > russian ? u"eng" : russian > latin ? u"rus" : u"ruseng";
    }
};

// Counts the letters of each side of one dictionary line while it is read, so
// that even a very long sample line is never held in memory.
class ScriptCounter {
public:
    void operator()(char16_t unit) {
        if (!m_separator && unit == u'=') {
            m_separator = true;
            return;
        }
        (m_separator ? m_right : m_left).add(unit);
    }

    // The scripts of the left and the right side (the whole line is the right
    // side when it holds no "=").
    std::pair<std::u16string_view, std::u16string_view> scripts() const {
        if (!m_separator) {
            return {LetterCounts().script(), m_left.script()};
        }
        return {m_left.script(), m_right.script()};
    }

private:
    LetterCounts m_left;
    LetterCounts m_right;
    bool m_separator = false;
};

LoadStatus chooseDicCaptions(FileOpener &opener, TextView name, StagedModule &module) {
    OpenedFile file(opener, name);
    if (file.source() == nullptr) {
        return ioFailure(file.openError());
    }
    LineReader reader(*file.source(), 16 * 1024);
    int firstRus = 0, firstEng = 0, secondRus = 0, secondEng = 0;
    for (std::size_t lines = 0; lines < kDicSampleLines && !reader.atEnd(); ++lines) {
        ScriptCounter counter;
        reader.readLine(counter);
        const auto [left, right] = counter.scripts();
        firstRus += left == u"rus";
        firstEng += left == u"eng";
        secondRus += right == u"rus";
        secondEng += right == u"eng";
    }
    const LoadStatus status = finish(file, reader);
    module.firstCaption = firstEng < firstRus ? kRussianCaption : kEnglishCaption;
    module.secondCaption = secondRus < secondEng ? kEnglishCaption : kRussianCaption;
    return status;
}

LoadStatus loadDicPairs(FileOpener &opener, TextView name, StagedModule &module) {
    OpenedFile file(opener, name);
    if (file.source() == nullptr) {
        return ioFailure(file.openError());
    }
    module.pool = TextPool(poolReserve(*file.source()));
    reservePairs(module, *file.source(), 1);
    LineReader reader(*file.source());
    while (!reader.atEnd() && roomForAnotherPair(module)) {
        const std::uint32_t start = module.pool.size();
        reader.readLineInto(module.pool);
        addDicPair(module.pool, start, module);
    }
    return finish(file, reader);
}

// Runs a loader and turns running out of room into a status.
template <typename Load> LoadStatus guarded(Load &&load) {
    try {
        return load();
    } catch (const ModuleTooLarge &) {
        return {LoadStatus::TooLarge, 0};
    } catch (const std::bad_alloc &) {
        return {LoadStatus::OutOfMemory, 0};
    }
}

} // namespace

ModuleFormat formatOfName(TextView name) {
    const std::size_t dot = name.rfind(u'.');
    const TextView extension = dot == TextView::npos ? TextView() : name.substr(dot);
    // Letter case ignored: Latin capitals read as small letters (no other
    // letter folds to one of the extensions' letters).
    const auto same = [extension](std::u16string_view lower) {
        return std::equal(extension.begin(), extension.end(), lower.begin(), lower.end(),
                          [](char16_t given, char16_t wanted) {
                              const bool capital = given >= u'A' && given <= u'Z';
                              return (capital ? given - u'A' + u'a' : given) == wanted;
                          });
    };
    if (same(u".lrn")) {
        return ModuleFormat::Lrn;
    }
    if (same(u".dic")) {
        return ModuleFormat::Dic;
    }
    return ModuleFormat::None;
}

std::u16string_view DetectScript(TextView text) {
    LetterCounts counts;
    for (const char16_t unit : text) {
        counts.add(unit);
    }
    return counts.script();
}

Text LoadStatus::message() const {
    switch (kind) {
    case Ok:
        return {};
    case IoError:
        return ioErrorText(error) + u".";
    case TooLarge:
        return Text(kModuleTooLargeMessage);
    case OutOfMemory:
        return Text(kOutOfMemoryMessage);
    }
    return {};
}

LoadStatus LoadLrnModule(FileOpener &opener, TextView name, StagedModule &module) {
    return guarded([&] { return loadLrnPairs(opener, name, module); });
}

LoadStatus LoadDicModule(FileOpener &opener, TextView name, StagedModule &module) {
    return guarded([&] {
        const LoadStatus captions = chooseDicCaptions(opener, name, module);
        return captions.ok() ? loadDicPairs(opener, name, module) : captions;
    });
}

LoadStatus loadModule(FileOpener &opener, TextView name, ModuleFormat format,
                      StagedModule &module) {
    return format == ModuleFormat::Lrn ? LoadLrnModule(opener, name, module)
                                       : LoadDicModule(opener, name, module);
}

} // namespace kvizor
