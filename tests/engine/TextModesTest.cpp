#include <gtest/gtest.h>

#include <array>

#include "AsciiSet.h"
#include "BlankLanes.h"
#include "FadePipeline.h"
#include "FadeTestSupport.h"
#include "PositionCounter.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {
// The positions of a text, separated by "|".
std::string Cut(std::string_view text, TextMode mode) {
    const FadeResult result =
        Fade(text, Colors({"000000", "FFFFFF"}), Flags(false, false, true, mode));
    std::string cut;
    for (const PositionColor& p : result.positions) {
        cut += (cut.empty() ? "" : "|") + std::string(text.substr(p.byteOffset, p.byteLength));
    }
    EXPECT_EQ(PositionCounter::CountText(text, mode), std::int64_t(result.positions.size()));
    return cut;
}
}  // namespace

TEST(TextModes, PositionsPerMode) {
    struct Case {
        const char* name;
        std::string text;
        std::string bytes, codePoints, characters;
    };
    const std::string eAcute = "\xC3\xA9";      // é, one code point
    const std::string combining = "e\xCC\x81";  // e + COMBINING ACUTE ACCENT
    const std::string flagDE = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    const std::string flagFR = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    const std::string man = "\xF0\x9F\x91\xA8", woman = "\xF0\x9F\x91\xA9",
                      girl = "\xF0\x9F\x91\xA7", zwj = "\xE2\x80\x8D";
    const std::string family = man + zwj + woman + zwj + girl;
    const Case cases[] = {
        {"ASCII", "ab c", "a|b| |c", "a|b| |c", "a|b| |c"},
        {"CR LF stays two positions", "a\r\nb", "a|\r|\n|b", "a|\r|\n|b", "a|\r|\n|b"},
        {"precomposed", "x" + eAcute, "x|\xC3|\xA9", "x|" + eAcute, "x|" + eAcute},
        {"combining mark", combining + "!", "e|\xCC|\x81|!", "e|\xCC\x81|!", combining + "|!"},
        {"mark after CR LF", "\r\n\xCC\x81", "\r|\n|\xCC|\x81", "\r|\n|\xCC\x81", "\r|\n|\xCC\x81"},
        {"two flags", flagDE + flagFR, "",
         "\xF0\x9F\x87\xA9|\xF0\x9F\x87\xAA|\xF0\x9F\x87\xAB|\xF0\x9F\x87\xB7",
         flagDE + "|" + flagFR},
        {"family", family + "a", "", man + "|" + zwj + "|" + woman + "|" + zwj + "|" + girl + "|a",
         family + "|a"},
        {"invalid bytes", "a\xFF\xC3", "a|\xFF|\xC3", "a|\xFF|\xC3", "a|\xFF|\xC3"},
        {"cut sequence",
         "\xE2\x82"
         "A",
         "\xE2|\x82|A", "\xE2|\x82|A", "\xE2|\x82|A"},
        {"overlong and surrogate", "\xC0\xAF\xED\xA0\x80", "\xC0|\xAF|\xED|\xA0|\x80",
         "\xC0|\xAF|\xED|\xA0|\x80", "\xC0|\xAF|\xED|\xA0|\x80"},
        {"mark after invalid byte", "\xFF\xCC\x81", "\xFF|\xCC|\x81", "\xFF|\xCC\x81",
         "\xFF|\xCC\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) {
            EXPECT_EQ(Cut(c.text, TextMode::Bytes), c.bytes);
        }
        EXPECT_EQ(Cut(c.text, TextMode::CodePoints), c.codePoints);
        EXPECT_EQ(Cut(c.text, TextMode::Characters), c.characters);
    }
}

TEST(TextModes, AsciiIsTheSameInEveryMode) {
    std::string text = "<Type your text here>\r\n";
    for (int c = 0; c < 128; ++c) {
        text += static_cast<char>(c);
    }
    const auto colors = Colors({"FF0000", "00FF00", "0000FF", "000000"});
    const std::string bytes =
        DoMultipleFadeToString(text, colors, Flags(true, true, true, TextMode::Bytes));
    EXPECT_EQ(DoMultipleFadeToString(text, colors, Flags(true, true, true, TextMode::CodePoints)),
              bytes);
    EXPECT_EQ(DoMultipleFadeToString(text, colors, Flags(true, true, true, TextMode::Characters)),
              bytes);
}

// A characters is kept whole in its element, and its bytes are copied unchanged.
TEST(TextModes, ElementsHoldWholeCharacters) {
    const std::string text = "e\xCC\x81\xFF";
    EXPECT_EQ(
        DoMultipleFadeToString(text, Colors({"000000", "000000"}), Flags(false, false, false)),
        "<FONT COLOR=#000000>e\xCC\x81</FONT><FONT COLOR=#000000>\xFF</FONT>");
}

// Fed in pieces of any size (carrying the undecided tail, as the command-line tool does),
// the stream gives exactly what the whole text gives.
TEST(TextModes, PiecesGiveTheSameResult) {
    std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e\xCC\x81\xCC\x82 \xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\r\n\xFF\xE2\x82!";
    for (int i = 0; i < 3; ++i) {
        text += text;
    }
    const auto colors = Colors({"FF0000", "00FF00", "0000FF", "000000"});
    for (const TextMode mode : {TextMode::Bytes, TextMode::CodePoints, TextMode::Characters}) {
        const FadeOptions options = Flags(true, true, true, mode);
        RecordingSink whole;
        DoMultipleFade(text, colors, options, whole);
        for (std::size_t piece = 1; piece <= 9; ++piece) {
            SCOPED_TRACE(std::to_string(int(mode)) + " piece " + std::to_string(piece));
            RecordingSink sink;
            FadePipeline stream(colors, options, FormatOptions{}, sink,
                                PositionCounter::CountText(text, mode));
            std::string carry;
            for (std::size_t at = 0; at < text.size(); at += piece) {
                carry += text.substr(at, piece);
                const bool atEnd = at + piece >= text.size();
                carry.erase(0, stream.Feed(carry, atEnd));
            }
            EXPECT_TRUE(carry.empty());
            EXPECT_TRUE(stream.Finish());
            EXPECT_EQ(sink.result.html, whole.result.html);
            EXPECT_EQ(sink.result.colors, whole.result.colors);
        }
    }
}

TEST(TextModes, StreamReportsAWrongCount) {
    const auto colors = Colors({"FF0000", "0000FF"});
    for (const std::int64_t count : {2, 4}) {
        RecordingSink sink;
        FadePipeline stream(colors, FadeOptions(), FormatOptions{}, sink, count);
        stream.Feed("abc", true);
        EXPECT_FALSE(stream.Finish());
    }
}

namespace {
// Counts as the rules say, one position at a time: what the counter's word-at-a-time path
// must agree with.
struct Counts {
    std::int64_t total = 0;
    std::vector<std::int64_t> lines;
};
Counts CountOneByOne(std::string_view text, TextMode mode, bool skip) {
    PositionScanner scanner(mode);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    Counts counts;
    std::int64_t line = 0;
    bool open = false, afterCR = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = scanner.Next(bytes + at, text.size() - at, true);
        const bool isLF = length == 1 && bytes[at] == '\n';
        const bool counted = !(skip && IsBlankPosition(bytes + at, length));
        if (afterCR && !isLF) {
            counts.lines.push_back(line);
            line = 0;
        }
        counts.total += counted;
        line += counted;
        open = true;
        afterCR = length == 1 && bytes[at] == '\r';
        if (isLF) {
            counts.lines.push_back(line);
            line = 0;
            open = afterCR = false;
        } else if (afterCR) {
            open = true;
        }
        at += length;
    }
    if (open) {
        counts.lines.push_back(line);
    }
    return counts;
}
}  // namespace

// Random texts of ASCII words, blanks, every kind of line break, control bytes and some UTF-8
// (valid or not), counted whole and in pieces: totals and line counts are the one-by-one counts.
TEST(TextModes, CounterAgreesWithCountingOneByOne) {
    const char* parts[] = {
        "abc",  "defghijklm", " ",         "\t",   "\r\n", "\r",   "\n",   "x",
        "  ",   "\xC3\xA9",   "e\xCC\x81", "\xFF", "\r\r", "\n\n", "word", "\xF0\x9F\x98\x80",
        "\x01", "\x8A\xA0"};  // a control byte; bytes whose low bits are an LF and a space
    // Every other round plain ASCII alone, whose long stretches are counted in blocks.
    const char* asciiParts[] = {"abc", "defghijklm", " ",    "\t",   "\r\n", "\r",  "\n",
                                "x",   "  ",         "\r\r", "\n\n", "word", "\x01"};
    std::uint64_t seed = 99;
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int length = round * 13 % 300;
        for (int i = 0; i < length; ++i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            text += round % 2 == 0 ? parts[(seed >> 33) % std::size(parts)]
                                   : asciiParts[(seed >> 33) % std::size(asciiParts)];
        }
        for (const TextMode mode : {TextMode::Bytes, TextMode::CodePoints, TextMode::Characters}) {
            for (const bool skip : {false, true}) {
                SCOPED_TRACE("round " + std::to_string(round) + " mode " +
                             std::to_string(static_cast<int>(mode)) + " skip " +
                             std::to_string(skip));
                const Counts expected = CountOneByOne(text, mode, skip);
                EXPECT_EQ(PositionCounter::CountText(text, mode, skip), expected.total);
                for (const std::size_t piece :
                     {std::size_t{3}, std::size_t{17}, std::size_t{100}, text.size()}) {
                    PositionCounter counter(mode, skip, true);
                    std::string carry;
                    std::vector<std::int64_t> lines;
                    for (std::size_t at = 0; at < text.size() || at == 0; at += piece) {
                        const bool atEnd = at + piece >= text.size();
                        carry += text.substr(at, piece);
                        carry.erase(
                            0, counter.Feed(reinterpret_cast<const unsigned char*>(carry.data()),
                                            carry.size(), atEnd));
                        while (counter.HasLine()) {
                            lines.push_back(counter.TakeLine());
                        }
                        if (atEnd) {
                            break;
                        }
                    }
                    counter.Finish();
                    while (counter.HasLine()) {
                        lines.push_back(counter.TakeLine());
                    }
                    EXPECT_EQ(counter.Total(), expected.total);
                    EXPECT_EQ(lines, expected.lines);
                }
            }
        }
    }
}

// Long ASCII texts, blanks in every lane of the counter's blocks for far longer than a lane can
// count on its own: the whole count with blanks skipped is still the one-by-one count.
TEST(TextModes, CounterCountsBlanksOverLongAsciiTexts) {
    const std::string texts[] = {std::string(100000, ' '), std::string(70001, '\t') + "x", [] {
                                     std::string text;
                                     while (text.size() < 90000) {
                                         text += "ab \t\r\n  c";
                                     }
                                     return text;
                                 }()};
    for (const std::string& text : texts) {
        for (const TextMode mode : {TextMode::Bytes, TextMode::Characters}) {
            EXPECT_EQ(PositionCounter::CountText(text, mode, true),
                      CountOneByOne(text, mode, true).total);
        }
    }
}

// The whitespace count's two block tests (compares, and the byte shuffle where the processor
// has it) agree with the byte test for every byte value in every lane.
TEST(TextModes, BlockBlankTestsAgreeWithTheByteTest) {
    for (unsigned first = 0; first < 256; ++first) {
        blocks::Bytes block;  // over the blocks, every byte value in every lane
        for (unsigned lane = 0; lane < blocks::kBlock; ++lane) {
            block[lane] = static_cast<unsigned char>((first + lane) % 256);
        }
        blocks::Bytes expected{};
        for (unsigned lane = 0; lane < blocks::kBlock; ++lane) {
            expected[lane] = IsBlankByte(block[lane]) ? 0xFF : 0;
        }
        const auto same = [&](blocks::Bytes lanes) {
            return blocks::LaneBits(std::bit_cast<blocks::Bytes>(lanes == expected)) == 0xFFFF;
        };
        EXPECT_TRUE(same(blocks::BlankCompares::Lanes(block))) << "from byte " << first;
        if (blocks::BlankShuffle::Available()) {
            EXPECT_TRUE(same(blocks::BlankShuffle::Lanes(block))) << "from byte " << first;
        }
    }
}

// The stretches the fade takes without the scanner, tested a block at a time: for sets that
// leave out none, a few or many ASCII bytes, over random text with bytes past ASCII, the
// length is what a byte-by-byte walk gives, at every start and bound, whether or not the
// bytes past the bound may be read.
TEST(TextModes, AsciiSetPrefixAgreesWithWalkingByteByByte) {
    // Some of them pair up (bytes one bit apart are tested together), some do not.
    const std::vector<std::string> leftOuts = {"",        "\r",        "\r\n",    "\r\n ",
                                               "\r\n\t ", "\r\n&<>\"", "&<>\"",   "\r\n\t &<",
                                               ":;<>\r",  "<>:;=?",    "abcdefgh"};
    std::uint64_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<unsigned>(seed >> 33);
    };
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        const unsigned pick = next() % 100;
        text += pick < 3    ? static_cast<char>(0x80 + next() % 0x80)
                : pick < 20 ? "\r\n\t &<>\"a$\':;=?\x0B\x0E."[next() % 18]
                            : static_cast<char>('a' + next() % 26);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (const std::string& leftOut : leftOuts) {
        SCOPED_TRACE("left out: " + std::to_string(leftOut.size()) + " bytes");
        std::array<bool, 256> marks{};
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            marks[byte] = leftOut.find(static_cast<char>(byte)) == std::string::npos;
        }
        const AsciiSet set(marks);
        for (std::size_t from = 0; from < text.size(); from += 1 + next() % 40) {
            const std::size_t bound = std::min<std::size_t>(next() % 200, text.size() - from);
            std::size_t expected = 0;
            while (expected < bound && marks[bytes[from + expected]]) {
                ++expected;
            }
            // Readable up to the bound alone, or on to the end of the text.
            for (const std::size_t readable : {bound, text.size() - from}) {
                ASSERT_EQ(set.Prefix(bytes + from, bound, readable), expected)
                    << "from " << from << ", readable " << readable;
            }
        }
    }
}
