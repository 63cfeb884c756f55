#pragma once
// The length of an output as the place it goes counts it: bytes, Unicode code points, or
// UTF-16 code units (what Java-based servers count). The output comes in pieces, which may cut
// a character. A byte that is not part of a well-formed UTF-8 sequence counts as one code point
// and one UTF-16 unit, never less than a reader that replaces it would count.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantrel {

enum class LengthUnit { CodePoints, Bytes, Utf16 };

class OutputLength {
  public:
    void Feed(std::string_view bytes);
    // The length so far in `unit`, counting a character still cut at the end byte by byte.
    std::int64_t In(LengthUnit unit) const;

  private:
    void Byte(unsigned char byte);
    void Complete();

    std::int64_t m_bytes = 0;
    std::int64_t m_codePoints = 0;
    std::int64_t m_pairs = 0;  // characters past U+FFFF, two UTF-16 units each
    unsigned char m_lead = 0;  // the lead byte of a sequence still open, or 0
    int m_have = 0;            // its bytes so far, the lead included
    int m_need = 0;            // and all of them
};

}  // namespace vantrel
