#include "LineCountSource.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {
constexpr std::size_t kPiece = 64 * 1024;
}

LineCountSource::LineCountSource(Reader read, TextMode mode, bool skipWhitespace)
    : m_read(std::move(read)), m_counter(mode, skipWhitespace, true), m_buffer(kPiece) {}

LineCountSource::Reader LineCountSource::TextReader(std::string_view text, std::size_t piece) {
    return [text, piece, read = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
        const std::size_t n = std::min({capacity, piece, text.size() - read});
        std::memcpy(buffer, text.data() + read, n);
        read += n;
        return n;
    };
}

std::int64_t LineCountSource::NextLineCount() {
    while (!m_counter.HasLine() && !m_ended) {
        if (m_kept == m_buffer.size()) {
            m_buffer.resize(m_buffer.size() * 2);  // one position longer than the buffer
        }
        const std::size_t got = m_read(m_buffer.data() + m_kept, m_buffer.size() - m_kept);
        const std::size_t size = m_kept + got;
        m_ended = got == 0;
        const std::size_t used =
            m_counter.Feed(reinterpret_cast<const unsigned char*>(m_buffer.data()), size, m_ended);
        m_kept = size - used;
        std::memmove(m_buffer.data(), m_buffer.data() + used, m_kept);
        if (m_ended) {
            m_counter.Finish();
        }
    }
    return m_counter.HasLine() ? m_counter.TakeLine() : -1;
}

}  // namespace vantrel
