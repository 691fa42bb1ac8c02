// SPDX-License-Identifier: GPL-3.0-or-later

// AddressSanitizer's defaults for the fuzz targets; ASAN_OPTIONS still
// overrides them flag by flag.
//
// Freed blocks wait in a quarantine, poisoned, before the allocator hands them
// out again: that is what turns a use after free into a report. One run of a
// target allocates well under a megabyte and starts from fresh objects, so a
// quarantine of 16 MB keeps every block freed during a run poisoned to its end,
// as the default 256 MB does; the default only makes every allocation come
// from memory that has long left the caches, which costs a run about half its
// time.
//
// Every allocation and every free also records its call stack, for the report
// to say where a block was made and freed. Eight frames reach from the
// allocation through the program's function that asked for it into the
// target; the default of 30 walks on through libFuzzer's own frames and costs
// a third of a run. The stack of the faulty access itself is always whole, and
// a finding rerun from its saved input with ASAN_OPTIONS=malloc_context_size=30
// shows the full allocation stacks.
extern "C" const char *__asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=8";
}
