// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/linereader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kvizor {

namespace {

// A file known to be small is read through a buffer of its size (but not a
// tiny one, in case it grows), so that opening a small module costs no large
// block; a file of unknown size gets the whole buffer.
std::size_t bufferSizeFor(const ByteSource &source, std::size_t bufferSize) {
    constexpr std::size_t kSmallest = 256;
    const std::optional<std::uint64_t> size = source.sizeHint();
    // With the default 256 KiB buffer, a hint of 100 gives 256 and a hint of 10000 gives 10000; no
    // hint, or one of 256 KiB or more, gives the full buffer.
    if (!size || *size >= bufferSize) {
        return bufferSize;
    }
    return std::min(bufferSize, std::max(static_cast<std::size_t>(*size), kSmallest));
}

} // namespace

LineReader::LineReader(ByteSource &source, std::size_t bufferSize)
    : m_source(source)
    , m_capacity(bufferSizeFor(source, bufferSize))
    , m_buffer(new unsigned char[m_capacity]) {}

bool LineReader::fill() {
    if (m_stopped) {
        return false;
    }
    int error = 0;
    m_pos = 0;
    // Zero bytes mean either the end or a failure; both stop the reader, and a stopped reader
    // never reads again, so m_error holds the first failure.
    m_len = m_source.read(m_buffer.get(), m_capacity, error);
    if (m_len == 0) {
        m_stopped = true;
        m_error = error;
        return false;
    }
    return true;
}

bool LineReader::atEnd() {
    if (m_pos == m_len && !fill()) {
        return true;
    }
    // A Ctrl-Z is left unconsumed, so every later call still finds it and reports the end.
    if (m_buffer[m_pos] == 26) {
        m_stopped = true;
        return true;
    }
    return false;
}

void LineReader::readLineInto(TextPool &pool) {
    for (;;) {
        if (m_pos == m_len && !fill()) {
            return;
        }
        const unsigned char *const start = m_buffer.get();
        const unsigned char *p = start + m_pos;
        const auto [room, roomSize] = pool.room(m_len - m_pos);
        // Decoding stops after roomSize bytes; the outer loop commits them and resumes from m_pos
        // on its next pass.
        const unsigned char *const end = p + roomSize;
        char16_t *out = room;
        for (; p != end; ++p) {
            const unsigned char byte = *p;
            // This single test skips every byte above 26; control bytes other than LF, CR and
            // Ctrl-Z still decode as text.
            if (byte <= 26) [[unlikely]] {
                if (byte == '\n' || byte == 26) {
                    pool.commitRoom(static_cast<std::size_t>(out - room));
                    // LF is consumed and a Ctrl-Z is not, as in the template readLine.
                    m_pos = static_cast<std::size_t>(p - start) + (byte == '\n');
                    m_stopped = m_stopped || byte == 26;
                    return;
                }
                if (byte == '\r') {
                    continue;
                }
            }
            *out++ = kCp1251ToUtf16[byte];
        }
        pool.commitRoom(static_cast<std::size_t>(out - room));
        m_pos = static_cast<std::size_t>(p - start);
    }
}

Text LineReader::readLine() {
    Text line;
    readLine([&line](char16_t unit) { line.push_back(unit); });
    return line;
}

} // namespace kvizor
