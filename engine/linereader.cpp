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

Text LineReader::readLine() {
    Text line;
    readLine([&line](char16_t unit) { line.push_back(unit); });
    return line;
}

} // namespace kvizor
