#include "SinkBuffer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vantrel {

namespace {
constexpr std::size_t kColorBatch = 4096;
}

SinkBuffer::SinkBuffer(FadeSink& sink, bool wantsColors, std::size_t capacity)
    : m_sink(sink), m_capacity(capacity), m_colorStore(wantsColors ? kColorBatch : 0) {
    m_colors = m_colorStore;
    Idle();
}

// No space yet: the next element finds the cursor past the limit and asks for some.
void SinkBuffer::Idle() {
    m_begin = m_cursor = m_end = m_idle + 1;
    m_limit = m_idle;
}

void SinkBuffer::UseSpace(char* begin, std::size_t size) {
    m_begin = m_cursor = begin;
    m_end = begin + size;
    m_limit = size > kSlack ? m_end - kSlack : begin;
}

char* SinkBuffer::Room(std::size_t size) {
    if (static_cast<std::size_t>(m_end - m_cursor) >= size) {
        return m_cursor;
    }
    Flush();
    const std::size_t wanted = std::max(size, 2 * kSlack);
    const std::span<char> lent = m_sink.HtmlSpace(wanted);
    if (lent.size() >= wanted) {
        m_lent = true;
        UseSpace(lent.data(), lent.size());
        return m_cursor;
    }
    m_lent = false;
    // A buffer of our own, grown as output comes (a short text needs little), up to the
    // capacity, or more for one long position; not cleared, as it is written before read.
    if (m_ownSize < wanted || m_ownSize < m_capacity + kSlack) {
        const std::size_t grown = std::max(
            wanted,
            std::min(std::max<std::size_t>(2 * m_ownSize, 8 * kSlack), m_capacity + kSlack));
        if (grown > m_ownSize) {
            m_own = std::make_unique_for_overwrite<char[]>(grown);
            m_ownSize = grown;
        }
    }
    UseSpace(m_own.get(), m_ownSize);
    VANTREL_ASSERT(static_cast<std::size_t>(m_end - m_cursor) >= size);
    return m_cursor;
}

void SinkBuffer::Write(std::string_view text) {
    if (text.empty()) {
        return;  // (an empty view may hold no pointer at all, which memcpy must not get)
    }
    char* cursor = Room(text.size() + kSlack);
    std::memcpy(cursor, text.data(), text.size());
    m_cursor = cursor + text.size();
}

void SinkBuffer::FlushColors() {
    if (m_pendingColors != 0) {
        m_sink.OnColors(m_colors.first(m_pendingColors));
        m_pendingColors = 0;
    }
}

void SinkBuffer::Flush() {
    FlushColors();
    if (m_cursor == m_begin) {
        return;
    }
    const std::size_t written = static_cast<std::size_t>(m_cursor - m_begin);
    if (m_lent) {
        m_sink.HtmlWritten(written);
        Idle();  // the sink's memory is its own again
    } else {
        m_sink.OnHtml(std::string_view(m_begin, written));
        m_cursor = m_begin;
    }
}

}  // namespace vantrel
