#include "engine/linereader.h"

namespace kvizor {

LineReader::LineReader(ByteSource &source, std::size_t bufferSize)
    : m_source(source)
    , m_buffer(new unsigned char[bufferSize])
    , m_capacity(bufferSize) {}

bool LineReader::fill() {
    if (m_stopped) {
        return false;
    }
    int error = 0;
    m_pos = 0;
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
        const unsigned char *const end = p + roomSize;
        char16_t *out = room;
        for (; p != end; ++p) {
            const unsigned char byte = *p;
            if (byte <= 26) [[unlikely]] {
                if (byte == '\n' || byte == 26) {
                    pool.commitRoom(static_cast<std::size_t>(out - room));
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
