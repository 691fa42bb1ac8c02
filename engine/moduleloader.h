// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/files.h"
#include "engine/pairtable.h"

#include <string_view>

namespace kvizor {

enum class ModuleFormat { None, Lrn, Dic };

// The format that a file name's extension selects: the text from the last "."
// compared with ".lrn" and ".dic", letter case ignored (".LRN" and ".Dic" too,
// as archives made on DOS and Windows name them).
ModuleFormat formatOfName(TextView name);

// "eng", "rus" or "ruseng": whether Latin letters or letters of the Russian
// alphabet (both cases, without the short i) are in the majority.
std::u16string_view DetectScript(TextView text);

// How reading a module ended.
struct LoadStatus {
    enum Kind { Ok, IoError, TooLarge, OutOfMemory };
    Kind kind = Ok;
    int error = 0; // the system's error number for IoError

    bool ok() const { return kind == Ok; }
    // The text of the error box for a failure.
    Text message() const;
};

// Reads the ".lrn" module `name` into `module`: two caption lines, then pairs of
// lines. Reads at most PairTable::Capacity pairs and sets `truncated` when more
// follow.
LoadStatus LoadLrnModule(FileOpener &opener, TextView name, StagedModule &module);

// Reads the ".dic" dictionary `name` into `module` in two passes: the captions
// from the sides of the first 100 lines, then one pair per line, split at the
// first "=", with each tab of the second side replaced by ", ".
LoadStatus LoadDicModule(FileOpener &opener, TextView name, StagedModule &module);

// Reads `name` in the given format (not None).
LoadStatus loadModule(FileOpener &opener, TextView name, ModuleFormat format, StagedModule &module);

} // namespace kvizor
