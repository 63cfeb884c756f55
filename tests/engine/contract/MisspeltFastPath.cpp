// A writer that declares the chooseBlanks fast path: compiled with VANTREL_SPELT_RIGHT it keeps
// the contract; without, one member of the path is misspelt and the build must stop with the
// contract's message (the test of this file only compiles it).
#include "FormatWriter.h"
#include "WriterContract.h"

namespace {

class BlankChoosingWriter : public vantrel::FormatWriter {
  public:
    using FormatWriter::FormatWriter;
    static constexpr vantrel::FastPaths kFastPaths{.preparedElements = true, .chooseBlanks = true};
    static constexpr std::size_t kElementCopy = 32;

    void Begin() {}
    void End() {}
    char* Colored(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* Uncolored(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* Before(char* cursor) { return cursor; }
    char* Text(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* After(char* cursor) { return cursor; }
    vantrel::PreparedElement::Shape Render(vantrel::ColorValue color, char* out) const {
        return m_element.Render<kElementCopy>(color, out);
    }
    bool Prepares() const { return true; }
    static bool Plain(unsigned char) { return true; }
    void AfterPlain() {}
    char* ColoredOrBlankEach(char* cursor, const unsigned char*, std::size_t, std::size_t&) {
        return cursor;
    }
    bool ChoosesBlanks() const { return true; }
#ifdef VANTREL_SPELT_RIGHT
    char* ColoredOrBlank(char* cursor, unsigned char, bool) {
        return cursor;
    }
#else
    char* ColouredOrBlank(char* cursor, unsigned char, bool) {
        return cursor;
    }
#endif
};

static_assert(vantrel::KeepsWriterContract<BlankChoosingWriter>());

}  // namespace
