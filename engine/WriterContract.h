#pragma once
// What every output format's writer provides, as code. The fade calls a writer once for every
// position of the text, so writers are not virtual: the loops are compiled for each writer, and
// this contract is checked where they are (detail/WriterRun.h).
//
// Every writer (FormatWriterContract):
//   void Begin();  void End();            the start and the end of the output
//   void SetColor(ColorValue color, bool lasting);  the colour of the following coloured
//       positions; `lasting` when it is likely to be that of more than one
//   char* Colored(char* cursor, const unsigned char* bytes, std::size_t length);
//   char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length);
//       one position of at most SinkBuffer::kShortPosition bytes, written at `cursor`, where
//       there is room for SinkBuffer::kSlack bytes; they return the new cursor
//   char* Before(char* cursor);  char* Text(char* cursor, const unsigned char* bytes,
//   std::size_t length);  char* After(char* cursor);
//       a longer coloured position in three parts (never a line break): what comes before its
//       text (at most 64 bytes), the text in pieces (at most 6 bytes out for each byte in), and
//       what comes after it (at most 64 bytes)
//   static constexpr FastPaths kFastPaths;   the optional fast paths below that it has
//
// A fast path is only taken when the writer declares it in kFastPaths, and a declared path
// must have all its members with the right signatures: a misspelt member fails to compile
// instead of sending the fade down the slow loop in silence. A member of an undeclared path
// fails to compile too, as it would never be called.
//
// preparedElements: elements for one-byte positions are copied whole (the fade per line keeps
// a line's elements made, and plain ASCII stretches are copied in a loop of their own):
//   static constexpr std::size_t kElementCopy;   bytes copied for such an element
//   PreparedElement::Shape Render(ColorValue color, char* out) const;   such an element
//   bool Prepares() const;   copied elements are what Colored writes (no merging)
//   static bool Plain(unsigned char byte);   a one-byte position holding `byte` is one
//   bool ElementReady() const;   PutPlain may write the current colour's plain positions
//   char* PutPlain<kElementCopy>(char* cursor, const unsigned char* bytes, std::size_t count)
//       const;   what Colored writes for each, but for the writer's state...
//   void AfterPlain();   ...which this brings up to date afterwards
// chooseBlanks (with preparedElements): for the fade that skips blanks, the writer writes a
// blank without colour as just its byte and picks blanks among plain positions itself:
//   char* ColoredOrBlank(char* cursor, unsigned char byte, bool blank);
//   char* ColoredOrBlankEach(char* cursor, const unsigned char* bytes, std::size_t count,
//                            std::size_t& elements);   counting the coloured ones
//   bool ChoosesBlanks() const;   ColoredOrBlank may be used (no merging)
// preparedBreaks (with preparedElements): a line break is its prepared element after a tag:
//   static bool BreakIsPrepared(unsigned char byte);
//   static char* PutBeforeBreak(char* cursor, unsigned char byte);   at most 16 bytes
// joinRuns: with merging, plain ASCII bytes that go on with the open element are copied as
// they are:
//   bool Merges() const;   bool RunGoesOn() const;   an element of the current colour is open
//   static bool JoinsRun(unsigned char byte);   Colored would write `byte` as it is into it
//   char* PutJoined(char* cursor, const unsigned char* bytes, std::size_t length);

#include <concepts>
#include <cstddef>

#include "ColorValue.h"

namespace vantrel {

struct FastPaths {
    bool preparedElements = false;
    bool chooseBlanks = false;
    bool preparedBreaks = false;
    bool joinRuns = false;
};

template <class Writer>
concept FormatWriterContract = requires(Writer& writer, char* cursor, const unsigned char* bytes,
                                        std::size_t length, ColorValue color) {
    { Writer::kFastPaths } -> std::convertible_to<FastPaths>;
    writer.Begin();
    writer.End();
    writer.SetColor(color, true);
    { writer.Colored(cursor, bytes, length) } -> std::same_as<char*>;
    { writer.Uncolored(cursor, bytes, length) } -> std::same_as<char*>;
    { writer.Before(cursor) } -> std::same_as<char*>;
    { writer.Text(cursor, bytes, length) } -> std::same_as<char*>;
    { writer.After(cursor) } -> std::same_as<char*>;
};

namespace detail {

// Each fast path's members, whole, and the members that only that path has (to find a path
// that is there but not declared).
template <class Writer>
concept HasPreparedElements = requires(Writer& writer, const Writer& constWriter, char* cursor,
                                       const unsigned char* bytes, std::size_t count,
                                       ColorValue color) {
    { Writer::kElementCopy } -> std::convertible_to<std::size_t>;
    constWriter.Render(color, cursor);
    { constWriter.Prepares() } -> std::same_as<bool>;
    { Writer::Plain(static_cast<unsigned char>(0)) } -> std::same_as<bool>;
    { constWriter.ElementReady() } -> std::same_as<bool>;
    {
        constWriter.template PutPlain<Writer::kElementCopy>(cursor, bytes, count)
        } -> std::same_as<char*>;
    writer.AfterPlain();
};
template <class Writer>
concept HasAnyPreparedElementMember = requires(Writer& writer, const Writer& constWriter,
                                               char* cursor, ColorValue color) {
    constWriter.Render(color, cursor);
}
|| requires(Writer& writer) {
    writer.AfterPlain();
}
|| requires(const Writer& constWriter) {
    constWriter.Prepares();
}
|| requires {
    Writer::kElementCopy;
};

template <class Writer>
concept HasChooseBlanks = requires(Writer& writer, const Writer& constWriter, char* cursor,
                                   const unsigned char* bytes, std::size_t count,
                                   std::size_t& elements) {
    { writer.ColoredOrBlank(cursor, static_cast<unsigned char>(0), true) } -> std::same_as<char*>;
    { writer.ColoredOrBlankEach(cursor, bytes, count, elements) } -> std::same_as<char*>;
    { constWriter.ChoosesBlanks() } -> std::same_as<bool>;
};
template <class Writer>
concept HasAnyChooseBlanksMember = requires(Writer& writer, char* cursor) {
    writer.ColoredOrBlank(cursor, static_cast<unsigned char>(0), true);
}
|| requires(Writer& writer, char* cursor, const unsigned char* bytes, std::size_t& n) {
    writer.ColoredOrBlankEach(cursor, bytes, n, n);
}
|| requires(const Writer& constWriter) {
    constWriter.ChoosesBlanks();
};

template <class Writer>
concept HasPreparedBreaks = requires(char* cursor) {
    { Writer::BreakIsPrepared(static_cast<unsigned char>(0)) } -> std::same_as<bool>;
    { Writer::PutBeforeBreak(cursor, static_cast<unsigned char>(0)) } -> std::same_as<char*>;
};
template <class Writer>
concept HasAnyPreparedBreaksMember = requires {
    Writer::BreakIsPrepared(static_cast<unsigned char>(0));
}
|| requires(char* cursor) {
    Writer::PutBeforeBreak(cursor, static_cast<unsigned char>(0));
};

template <class Writer>
concept HasJoinRuns = requires(Writer& writer, const Writer& constWriter, char* cursor,
                               const unsigned char* bytes, std::size_t length) {
    { constWriter.Merges() } -> std::same_as<bool>;
    { constWriter.RunGoesOn() } -> std::same_as<bool>;
    { Writer::JoinsRun(static_cast<unsigned char>(0)) } -> std::same_as<bool>;
    { writer.PutJoined(cursor, bytes, length) } -> std::same_as<char*>;
};
// (Merges, RunGoesOn and PutJoined come with FormatWriter to every writer derived from it.)
template <class Writer>
concept HasAnyJoinRunsMember = requires {
    Writer::JoinsRun(static_cast<unsigned char>(0));
};

}  // namespace detail

// True when `Writer` keeps the contract; otherwise the first broken rule stops the build with a
// message that names it.
template <class Writer>
consteval bool KeepsWriterContract() {
    static_assert(FormatWriterContract<Writer>,
                  "a writer needs Begin, End, SetColor, Colored, Uncolored, Before, Text, After "
                  "and kFastPaths (WriterContract.h)");
    constexpr FastPaths declared = Writer::kFastPaths;
    static_assert(!declared.preparedElements || detail::HasPreparedElements<Writer>,
                  "the writer declares preparedElements but lacks one of its members or has it "
                  "with another signature (misspelt?)");
    static_assert(declared.preparedElements || !detail::HasAnyPreparedElementMember<Writer>,
                  "the writer has members of preparedElements but does not declare it");
    static_assert(
        !declared.chooseBlanks || (declared.preparedElements && detail::HasChooseBlanks<Writer>),
        "the writer declares chooseBlanks but lacks one of its members or "
        "preparedElements (misspelt?)");
    static_assert(declared.chooseBlanks || !detail::HasAnyChooseBlanksMember<Writer>,
                  "the writer has members of chooseBlanks but does not declare it");
    static_assert(!declared.preparedBreaks ||
                      (declared.preparedElements && detail::HasPreparedBreaks<Writer>),
                  "the writer declares preparedBreaks but lacks one of its members or "
                  "preparedElements (misspelt?)");
    static_assert(declared.preparedBreaks || !detail::HasAnyPreparedBreaksMember<Writer>,
                  "the writer has members of preparedBreaks but does not declare it");
    static_assert(!declared.joinRuns || detail::HasJoinRuns<Writer>,
                  "the writer declares joinRuns but lacks one of its members or has it with "
                  "another signature (misspelt?)");
    static_assert(declared.joinRuns || !detail::HasAnyJoinRunsMember<Writer>,
                  "the writer has members of joinRuns but does not declare it");
    return true;
}

}  // namespace vantrel
