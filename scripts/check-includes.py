#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every tracked C++ source includes the standard headers of the
standard library's names that it uses, rather than getting them through other
headers: a newer compiler's library includes less from one header in another
(GCC 16 no longer brings <cstdint> with <string>). Prints, for each file, the
headers it misses and the name that needs each, and exits non-zero if any.

The names are those of the table below, written with `std::` (and the C
library's fixed-width integers, errno and its codes, written without): a name
the table does not know is not checked. Comments and string literals do not
count."""

import re
import subprocess
import sys
from pathlib import Path

# A header, and a pattern of the names that it declares.
NAMES = [
    ("algorithm", r"std::(?:min|max|minmax|clamp|sort|stable_sort|find|find_if|find_if_not"
     r"|count|count_if|copy|copy_n|copy_if|rotate|fill|fill_n|equal|reverse|unique"
     r"|lower_bound|upper_bound|binary_search|any_of|all_of|none_of|transform|max_element"
     r"|min_element|shuffle|search|mismatch|replace|for_each|is_sorted|partition"
     r"|nth_element|generate|lexicographical_compare|ranges::[a-z_]+)\b(?!::)"),
    ("array", r"std::(?:array|to_array)\b"),
    ("atomic", r"std::atomic\b"),
    ("bit", r"std::(?:bit_cast|popcount|countl_zero|countr_zero|bit_width|has_single_bit)\b"),
    ("cerrno", r"(?<![\w:.>])(?:errno|E(?:NOENT|EXIST|ACCES|PERM|INTR|AGAIN|NOTDIR|ISDIR"
     r"|NAMETOOLONG|LOOP|MFILE|NFILE|NOSPC|ROFS|BADF|XDEV|NOTEMPTY|INVAL|IO|FBIG|DQUOT"
     r"|NOMEM|BUSY|OVERFLOW|RANGE|WOULDBLOCK|TXTBSY|NOTSUP|OPNOTSUPP|NOSYS|CHILD|SRCH"
     r"|PIPE))\b"),
    ("chrono", r"std::chrono\b"),
    ("cmath", r"std::(?:sqrt|pow|floor|ceil|round|lround|llround|fabs|log|exp|isnan"
     r"|isfinite|trunc|fmod|log2|log10|hypot)\b"),
    ("csignal", r"std::(?:signal|raise|sig_atomic_t)\b"),
    ("cstddef", r"std::(?:size_t|ptrdiff_t|byte|nullptr_t|max_align_t)\b"),
    ("cstdint", r"(?:std::|(?<![\w:.>]))u?int(?:8|16|32|64|ptr|max)_t\b"
     r"|(?<![\w:.>])U?INT(?:8|16|32|64)_(?:MAX|MIN)\b"),
    ("cstdio", r"std::(?:printf|fprintf|snprintf|puts|fputs|perror|fopen|fclose|fwrite"
     r"|fread|fflush|FILE|rename|sscanf|fgets|putchar|fputc)\b"),
    ("cstdlib", r"std::(?:exit|getenv|abort|strtol|strtoul|strtoll|strtoull|strtod|atoi"
     r"|malloc|free|calloc|realloc|system|quick_exit|_Exit)\b"
     r"|(?<![\w:.>])EXIT_(?:SUCCESS|FAILURE)\b"),
    ("cstring", r"std::(?:memcpy|memmove|memset|memcmp|memchr|strlen|strerror|strcmp"
     r"|strncmp|strchr|strrchr|strstr|strcpy|strncpy)\b"),
    ("deque", r"std::deque\b"),
    ("exception", r"std::(?:exception|terminate|current_exception|rethrow_exception"
     r"|exception_ptr)\b"),
    ("filesystem", r"std::filesystem\b"),
    ("fstream", r"std::(?:ifstream|ofstream|fstream)\b"),
    ("functional", r"std::(?:function|invoke|ref|cref|bind|hash)\b"),
    ("initializer_list", r"std::initializer_list\b"),
    ("ios", r"std::(?:hex|dec|oct|fixed|scientific|boolalpha|showbase|uppercase)\b"),
    ("iomanip", r"std::(?:setw|setfill|setprecision)\b"),
    ("iostream", r"std::(?:cout|cerr|clog|cin)\b"),
    ("iterator", r"std::(?:begin|end|size|ssize|data|empty|next|prev|advance|distance"
     r"|back_inserter|reverse_iterator|istreambuf_iterator|ostreambuf_iterator"
     r"|iterator_traits)\b"),
    ("limits", r"std::numeric_limits\b"),
    ("list", r"std::list\b"),
    ("map", r"std::(?:map|multimap)\b"),
    ("memory", r"std::(?:unique_ptr|make_unique|shared_ptr|make_shared|weak_ptr|addressof)\b"),
    ("mutex", r"std::(?:mutex|lock_guard|unique_lock|scoped_lock)\b"),
    ("new", r"std::(?:bad_alloc|nothrow)\b"),
    ("numeric", r"std::(?:iota|accumulate|gcd|lcm|midpoint|partial_sum|inner_product)\b"),
    ("optional", r"std::(?:optional|nullopt|make_optional|nullopt_t)\b"),
    ("random", r"std::(?:mt19937|mt19937_64|uniform_int_distribution|random_device"
     r"|minstd_rand|uniform_real_distribution)\b"),
    ("set", r"std::(?:set|multiset)\b"),
    ("span", r"std::span\b"),
    ("sstream", r"std::(?:ostringstream|istringstream|stringstream)\b"),
    ("stdexcept", r"std::(?:runtime_error|logic_error|out_of_range|invalid_argument"
     r"|length_error|overflow_error)\b"),
    ("string", r"std::(?:string|u16string|u8string|u32string|wstring|basic_string"
     r"|to_string|stoi|stol|stoll|stoul|stoull|getline)\b"),
    ("string_view", r"std::(?:string_view|u16string_view|u8string_view|basic_string_view)\b"),
    ("system_error", r"std::(?:error_code|system_category|generic_category|errc"
     r"|system_error|make_error_code)\b"),
    ("thread", r"std::(?:thread|this_thread|jthread)\b"),
    ("tuple", r"std::(?:tuple|make_tuple|tie)\b"),
    ("type_traits", r"std::(?:is_same_v|is_same|enable_if_t|remove_cvref_t|decay_t"
     r"|underlying_type_t|is_integral_v|is_signed_v|is_unsigned_v|make_unsigned_t"
     r"|make_signed_t|conditional_t|is_enum_v|is_trivially_copyable_v|is_invocable_v"
     r"|invoke_result_t)\b"),
    ("unordered_map", r"std::unordered_map\b"),
    ("unordered_set", r"std::unordered_set\b"),
    ("utility", r"std::(?:move|pair|make_pair|swap|exchange|forward|as_const|in_place"
     r"|declval|cmp_less|cmp_equal|cmp_greater|cmp_less_equal|cmp_greater_equal"
     r"|in_range)\b"),
    ("variant", r"std::(?:variant|visit|get_if|holds_alternative|monostate)\b"),
    ("vector", r"std::vector\b"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)


def code_of(text):
    """The text without its include lines, comments and literals."""
    text = INCLUDE.sub("", text)
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])+'", "''", text)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r"/\*(?:.|\n)*?\*/", "", text)


def main():
    root = Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "-z", "--", "*.cpp", "*.h"], cwd=root,
                           check=True, capture_output=True).stdout.decode().split("\0")
    names = [(header, re.compile(pattern)) for header, pattern in NAMES]
    missing = 0
    for name in filter(None, files):
        text = (root / name).read_text(encoding="utf-8")
        included = set(INCLUDE.findall(text))
        code = code_of(text)
        for header, pattern in names:
            found = pattern.search(code)
            if found and header not in included:
                print(f"{name}: uses {found.group(0)} without #include <{header}>")
                missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
