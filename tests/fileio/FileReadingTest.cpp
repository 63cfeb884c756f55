// Reads and writes that a signal interrupts or the system cuts short still move every byte, and
// reading into memory stops at the bound, whatever the file claims or keeps giving.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "fileio/FileOperations.h"
#include "fileio/FileReading.h"

namespace vantrel {
namespace {

// A file of `size` bytes ('a', 'b', ... repeating), or an endless one, handed out at most
// `piece` bytes a call, every other call interrupted by a signal; writes are cut short the same
// way and collected.
class ScriptedFile : public FileOperations {
  public:
    // In a file that is not endless the read position cannot pass this size, as a read takes at
    // most what is left; Read relies on that when it subtracts the two.
    std::size_t size = 0;
    bool endless = false;
    std::size_t piece = 3;
    int failReadWith = 0;  // every read fails with this errno once `failAfter` bytes were read
    std::size_t failAfter = 0;
    std::string written;
    int writeCalls = 0;
    bool writeNothing = false;

    ssize_t Read(int, void* buffer, size_t wanted) override {
        // The flag starts true and flips on each call, so the first call fails with EINTR, the
        // second does its work, the third fails again. Read, ReadAt and Write share it, so the
        // alternation runs on across a mix of them.
        if (std::exchange(m_interrupt, !m_interrupt)) {
            errno = EINTR;
            return -1;
        }
        // Tested after the interruption, so a scripted failure still comes behind an EINTR. Pieces
        // are not cut at `failAfter`: if the piece size does not divide it, the position runs past
        // it before the failure shows.
        if (failReadWith != 0 && m_position >= failAfter) {
            errno = failReadWith;
            return -1;
        }
        const std::size_t left = endless ? wanted : size - m_position;
        // At the end of the file `left` is 0, so the result is 0, which is how read() reports the
        // end.
        const std::size_t n = std::min({wanted, piece, left});
        for (std::size_t i = 0; i < n; ++i) {
            // The letter depends on the place in the file and not on the call, so pieces of any
            // size join to what Letters() builds.
            static_cast<char*>(buffer)[i] = static_cast<char>('a' + (m_position + i) % 26);
        }
        m_position += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t ReadAt(int, void* buffer, size_t wanted, off_t offset) override {
        if (std::exchange(m_interrupt, !m_interrupt)) {
            errno = EINTR;
            return -1;
        }
        // The offset alone decides what is read: m_position is neither used nor moved, and
        // `failReadWith` and `endless` play no part here.
        const std::size_t from = static_cast<std::size_t>(offset);
        // The test of `from` against `size` comes before the subtraction because both are
        // unsigned: an offset past the end would wrap to a huge count instead of giving 0.
        const std::size_t n = std::min({wanted, piece, from < size ? size - from : 0});
        for (std::size_t i = 0; i < n; ++i) {
            static_cast<char*>(buffer)[i] = static_cast<char>('a' + (from + i) % 26);
        }
        return static_cast<ssize_t>(n);
    }
    ssize_t Write(int, const void* buffer, size_t wanted) override {
        // Counted before the interruption is decided, so calls that fail with EINTR are in the
        // total.
        ++writeCalls;
        if (std::exchange(m_interrupt, !m_interrupt)) {
            errno = EINTR;
            return -1;
        }
        if (writeNothing) {
            return 0;
        }
        const std::size_t n = std::min(wanted, piece);
        written.append(static_cast<const char*>(buffer), n);
        return static_cast<ssize_t>(n);
    }

  private:
    std::size_t m_position = 0;
    bool m_interrupt = true;
};

// The expected contents: the same letters by position as ScriptedFile hands out, so a lost,
// doubled or swapped piece shows up in a comparison.
std::string Letters(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    return text;
}

TEST(FileReading, ReadToEndStopsAtTheBound) {
    struct Case {
        const char* what;
        std::size_t size;
        bool endless;
        std::size_t piece;
        std::size_t limit;
        int result;
        std::size_t kept;
    } const cases[] = {
        {"empty file", 0, false, 3, 10, 0, 0},
        {"shorter than the bound, in small pieces", 25, false, 3, 100, 0, 25},
        {"exactly the bound", 100, false, 7, 100, 0, 100},
        {"one byte past the bound", 101, false, 7, 100, EFBIG, 100},
        {"endless, like /dev/zero behind a link", 0, true, 1 << 20, 5000, EFBIG, 5000},
        {"endless in large pieces, bound of 0", 0, true, 1 << 20, 0, EFBIG, 0},
        {"several read pieces of a megabyte", 3u << 20, false, 1 << 20, 4u << 20, 0, 3u << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedFile file;
        file.size = c.size;
        file.endless = c.endless;
        file.piece = c.piece;
        // Text already in the string shows that reading appends, and that the bound counts the new
        // bytes alone: with a bound of 100 the string ends at 105 bytes.
        std::string bytes = "kept:";
        EXPECT_EQ(ReadToEnd(file, 0, bytes, c.limit), c.result);
        ASSERT_EQ(bytes.size(), 5 + c.kept);
        // Compared inside EXPECT_TRUE so that a mismatch in the row of three megabytes does not
        // print both strings.
        EXPECT_TRUE(bytes == "kept:" + Letters(c.kept)) << "what was there stays, then the file";
    }
}

TEST(FileReading, ReadToEndReportsTheFailingRead) {
    ScriptedFile file;
    file.size = 1000;
    file.failReadWith = EIO;
    // A multiple of the piece size of 3, so ten reads land exactly on 30 and the next one that is
    // not interrupted fails.
    file.failAfter = 30;
    std::string bytes;
    EXPECT_EQ(ReadToEnd(file, 0, bytes, 1 << 20), EIO);
    EXPECT_EQ(bytes, Letters(30)) << "what was read before the failure is kept";
}

TEST(FileReading, WriteAllGoesOnAfterShortAndInterruptedWrites) {
    ScriptedFile file;
    file.piece = 5;
    const std::string text = Letters(1234);
    EXPECT_EQ(WriteAll(file, 0, text), 0);
    EXPECT_EQ(file.written, text);
    // 1234 bytes in pieces of 5 make 246 full ones and a last one of 4, which is 247; with an
    // EINTR before each that is 494 calls.
    EXPECT_EQ(file.writeCalls, 2 * 247) << "one interrupted and one short write per piece";

    ScriptedFile stuck;
    stuck.writeNothing = true;
    EXPECT_EQ(WriteAll(stuck, 0, text), EIO) << "a write that takes nothing must not spin";
    // An empty text has nothing left to write, so it succeeds even on a file that accepts no
    // bytes.
    EXPECT_EQ(WriteAll(stuck, 0, ""), 0);
}

TEST(FileReading, ReadSomeRetriesOnlyInterruptions) {
    ScriptedFile file;
    file.size = 10;
    file.piece = 10;
    char buffer[16];
    EXPECT_EQ(ReadSome(file, 0, buffer, sizeof buffer), 10);
    EXPECT_EQ(ReadSome(file, 0, buffer, sizeof buffer), 0);
    file.failReadWith = EBADF;
    // The retries above leave EINTR in errno; clearing it makes sure the value checked below was
    // set by the failing call.
    errno = 0;
    EXPECT_EQ(ReadSome(file, 0, buffer, sizeof buffer), -1);
    EXPECT_EQ(errno, EBADF);

    // From a place of its own: the bytes there, and nothing past the end.
    EXPECT_EQ(ReadSomeAt(file, 0, buffer, 4, 7), 3);
    // The file has 10 bytes, so of the 4 wanted at offset 7 there are 3, and the letter at place 7
    // is 'h'.
    EXPECT_EQ(std::string(buffer, 3), "hij");
    EXPECT_EQ(ReadSomeAt(file, 0, buffer, 4, 10), 0);
}

}  // namespace
}  // namespace vantrel
