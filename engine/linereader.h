// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/pairtable.h"

#include <cstddef>
#include <memory>

namespace kvizor {

// Reads a module file line by line and decodes it from the module code page.
//
// A line ends at LF or CR LF; any other CR is dropped; byte 26 (Ctrl-Z) ends the
// file; lines have no length limit; at the end a line reads as empty text. A read
// failure is kept (error()) and ends the file as far as the caller can see.
class LineReader {
public:
    // Reads `source` through a buffer of `bufferSize` bytes, or a smaller one
    // when the source's size hint says that the file is smaller.
    explicit LineReader(ByteSource &source, std::size_t bufferSize = 256 * 1024);

    // True when no byte, or only a Ctrl-Z, is left (or a read has failed).
    bool atEnd();

    // Reads the next line, handing each decoded code unit to `sink(char16_t)`.
    template <typename Sink> void readLine(Sink &&sink);

    // Reads the next line and appends its decoded text to `pool` (the fast path
    // for loading: whole runs of bytes are decoded at once).
    void readLineInto(TextPool &pool);

    // Reads the next line as text.
    Text readLine();

    // 0, or the system's error number of the first failed read.
    int error() const { return m_error; }

private:
    bool fill();

    ByteSource &m_source;
    std::size_t m_capacity;
    std::unique_ptr<unsigned char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_len = 0;
    bool m_stopped = false; // end of data, Ctrl-Z or a failed read
    int m_error = 0;
};

template <typename Sink> void LineReader::readLine(Sink &&sink) {
    for (;;) {
        if (m_pos == m_len && !fill()) {
            return;
        }
        const unsigned char *const start = m_buffer.get();
        const unsigned char *p = start + m_pos;
        const unsigned char *const end = start + m_len;
        for (; p != end; ++p) {
            const unsigned char byte = *p;
            if (byte == '\n') {
                m_pos = static_cast<std::size_t>(p - start) + 1;
                return;
            }
            if (byte == 26) {
                m_pos = static_cast<std::size_t>(p - start);
                m_stopped = true;
                return;
            }
            if (byte != '\r') {
                sink(decodeModuleByte(byte));
            }
        }
        m_pos = m_len;
    }
}

} // namespace kvizor
