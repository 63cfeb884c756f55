// Feeds arbitrary bytes to the settings file reader. Whatever it accepts must write back and read
// again to the same tree and the same text: otherwise a save would change settings the user never
// touched. Anything it refuses must be refused with a line number and a reason, never a crash.
//
// The first input byte chooses how the rest is used: as the file's bytes, or widened to UTF-16LE
// behind a byte-order mark, so that mutations of plain text also reach the path of exports from
// the Windows registry editor.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/RegFileParseError.h"
#include "settings/RegFileReader.h"
#include "settings/RegFileWriter.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

std::string FileBytes(const std::uint8_t* data, std::size_t size) {
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        return std::string(rest);
    }
    std::string wide = "\xFF\xFE";
    for (const char c : rest) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string file = FileBytes(data, size);
    vantrel::RegistryKey tree;
    try {
        tree = vantrel::ParseRegFile(file);
    } catch (const vantrel::RegFileParseError& e) {
        if (e.Line() < 1 || e.Problem().empty()) {
            Fail("a refusal without a line or a reason", e.what());
        }
        return 0;
    }
    const std::string written = vantrel::FormatRegFile(tree);
    vantrel::RegistryKey again;
    try {
        again = vantrel::ParseRegFile(written);
    } catch (const vantrel::RegFileParseError& e) {
        Fail(e.what(), "the reader refuses what the writer wrote:\n" + written);
    }
    if (!(again == tree)) {
        Fail("reading the written file gives another tree:", written);
    }
    const std::string rewritten = vantrel::FormatRegFile(again);
    if (rewritten != written) {
        Fail("writing the tree again gives another text:", written + "\n---\n" + rewritten);
    }
    return 0;
}
