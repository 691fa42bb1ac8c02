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
extern "C" const char *__asan_default_options() {
    return "quarantine_size_mb=16";
}
