/*
 * Feeds a text piece by piece to the position counter until a finished line's count is waiting.
 * Bytes the counter leaves unused are offered again with more behind them. At the end of the text,
 * Finish closes a last line that has no break; m_ended then stops further feeding, and -1 follows
 * the last count.
 */
#include "LineCountSource.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {
constexpr std::size_t kPiece = 64 * 1024;
}

LineCountSource::LineCountSource(Reader read, TextMode mode, bool skipWhitespace)
    : m_read(std::move(read)), m_counter(mode, skipWhitespace, true), m_buffer(kPiece) {}

// m_read stays empty here, which is what sends CountMore to CountFromText.
LineCountSource::LineCountSource(std::string_view text, TextMode mode, bool skipWhitespace)
    : m_text(text), m_counter(mode, skipWhitespace, true) {}

LineCountSource::Reader LineCountSource::TextReader(std::string_view text, std::size_t piece) {
    return [text, piece, read = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
        const std::size_t n = std::min({capacity, piece, text.size() - read});
        std::memcpy(buffer, text.data() + read, n);
        read += n;
        return n;
    };
}

std::int64_t LineCountSource::CountFromText() {
    std::size_t piece = kPiece;  // a piece at a time, so the queue of counts stays short
    while (!m_counter.HasLine() && !m_ended) {
        const std::size_t size = std::min(m_text.size(), piece);
        m_ended = size == m_text.size();
        const std::size_t used =
            m_counter.Feed(reinterpret_cast<const unsigned char*>(m_text.data()), size, m_ended);
        // Without a larger piece the same bytes would be offered again for ever.
        if (used == 0 && !m_ended) {
            piece *= 2;  // one position longer than the piece
        }
        m_text.remove_prefix(m_ended ? m_text.size() : used);
        if (m_ended) {
            m_counter.Finish();
        }
    }
    return m_counter.HasLine() ? m_counter.TakeLine() : -1;
}

std::int64_t LineCountSource::CountMore() {
    if (!m_read) {
        return CountFromText();
    }
    while (!m_counter.HasLine() && !m_ended) {
        // A full buffer would leave a capacity of 0, and the reader's 0 would pass for the end.
        if (m_kept == m_buffer.size()) {
            m_buffer.resize(m_buffer.size() * 2);  // one position longer than the buffer
        }
        const std::size_t got = m_read(m_buffer.data() + m_kept, m_buffer.size() - m_kept);
        const std::size_t size = m_kept + got;
        // Short reads are fine: only 0 ends the text, and the kept bytes are then fed once more as
        // final.
        m_ended = got == 0;
        const std::size_t used =
            m_counter.Feed(reinterpret_cast<const unsigned char*>(m_buffer.data()), size, m_ended);
        m_kept = size - used;
        // The two ranges may overlap, so memcpy would not do.
        std::memmove(m_buffer.data(), m_buffer.data() + used, m_kept);
        if (m_ended) {
            m_counter.Finish();
        }
    }
    return m_counter.HasLine() ? m_counter.TakeLine() : -1;
}

}  // namespace vantrel
