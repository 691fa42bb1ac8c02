// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a module file: read as ".lrn" and as ".dic" through the loaders
// and held against the plain model of the file rules, then both results
// committed into one pair table, one over the other.
//
// The first byte of the input holds options, the rest is the file:
//   bits 0-2  at most that many bytes a read (0: as many as asked), so that the
//             reader's buffer ends fall anywhere in a line;
//   bit 3     commit the dictionary first and the ".lrn" module over it;
//   bit 4     make the read that reaches a point of the file fail with EIO;
//   bits 5-7  that point, in eighths of the file.

#include "check.h"

#include "engine/moduleloader.h"
#include "engine/pairtable.h"
#include "support/memoryfiles.h"
#include "support/modulemodel.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kvizor;
namespace model = kvizor::testing::model;

// The staged module holds exactly what the model reads, and its pool holds
// nothing but the sides of its pairs.
void checkModule(const StagedModule &staged, const model::Module &expected) {
    FUZZ_CHECK(staged.firstCaption == expected.firstCaption);
    FUZZ_CHECK(staged.secondCaption == expected.secondCaption);
    FUZZ_CHECK(staged.truncated == expected.truncated);
    FUZZ_CHECK(staged.pairs.size() == expected.pairs.size());
    FUZZ_CHECK(staged.pairs.size() <= std::size_t{PairTable::Capacity});
    std::size_t units = 0;
    for (std::size_t i = 0; i < staged.pairs.size(); ++i) {
        FUZZ_CHECK(sameText(staged.first(i), expected.pairs[i].first));
        FUZZ_CHECK(sameText(staged.second(i), expected.pairs[i].second));
        units += expected.pairs[i].first.size() + expected.pairs[i].second.size();
    }
    FUZZ_CHECK(staged.pool.size() == units);
}

// A failed read is reported as such; without one the load succeeds.
void checkStatus(const LoadStatus &status, bool failing, bool mustFail) {
    const bool readFailure = status.kind == LoadStatus::IoError && status.error == EIO;
    if (mustFail) {
        FUZZ_CHECK(readFailure);
    } else if (failing) {
        FUZZ_CHECK(status.ok() || readFailure);
    } else {
        FUZZ_CHECK(status.ok());
    }
}

// Entries 1 to the upper module's count hold it; above that, up to the lower
// module's count, the lower module; above both, nothing.
void checkTable(const PairTable &table, const model::Module &lower, const model::Module &upper) {
    const std::size_t upperCount = upper.pairs.size();
    const std::size_t lowerCount = lower.pairs.size();
    FUZZ_CHECK(table.PairCount() == static_cast<std::int32_t>(upperCount));
    const std::size_t last =
        std::min(std::max(upperCount, lowerCount) + 1, std::size_t{PairTable::Capacity});
    std::size_t live = 0;
    for (std::size_t i = 1; i <= last; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const model::Pair empty;
        const model::Pair &expected = i <= upperCount   ? upper.pairs[i - 1]
                                      : i <= lowerCount ? lower.pairs[i - 1]
                                                        : empty;
        FUZZ_CHECK(sameText(table.FirstSide(index), expected.first));
        FUZZ_CHECK(sameText(table.SecondSide(index), expected.second));
        live += expected.first.size() + expected.second.size();
    }
    FUZZ_CHECK(table.pooledUnits() >= live);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const unsigned options = data[0];
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    testing::MemoryFiles files;
    testing::MemoryFiles::File &file = files.add(u"m", bytes);
    file.chunk = options & 7u;
    const bool failing = (options & 0x10u) != 0;
    if (failing) {
        file.readError = EIO;
        file.failReadAt = bytes.size() * (options >> 5) / 8;
    }
    // A load reads every byte up to and with the first Ctrl-Z, and without one
    // it reads on until the end of the file is reported.
    const std::size_t stop = bytes.find('\x1a');
    const std::size_t mustRead = stop == std::string::npos ? bytes.size() : stop + 1;
    const bool mustFail = failing && file.failReadAt <= mustRead;

    const std::vector<Text> lines = model::lines(bytes);
    const model::Module lrnModel = model::lrn(lines);
    const model::Module dicModel = model::dic(lines);
    StagedModule lrn;
    StagedModule dic;
    const LoadStatus lrnStatus = loadModule(files, u"m", ModuleFormat::Lrn, lrn);
    const LoadStatus dicStatus = loadModule(files, u"m", ModuleFormat::Dic, dic);
    checkStatus(lrnStatus, failing, mustFail);
    checkStatus(dicStatus, failing, mustFail);
    if (lrnStatus.ok()) {
        checkModule(lrn, lrnModel);
    }
    if (dicStatus.ok()) {
        checkModule(dic, dicModel);
    }
    if (!lrnStatus.ok() || !dicStatus.ok()) {
        return 0;
    }

    const bool dicFirst = (options & 8u) != 0;
    PairTable table;
    table.commit(std::move(dicFirst ? dic : lrn));
    checkTable(table, model::Module(), dicFirst ? dicModel : lrnModel);
    table.commit(std::move(dicFirst ? lrn : dic));
    checkTable(table, dicFirst ? dicModel : lrnModel, dicFirst ? lrnModel : dicModel);
    return 0;
}
