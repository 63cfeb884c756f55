#include "FadeCommand.h"

#include <memory>

#include "CliOptions.h"
#include "FadeStream.h"
#include "FormattedOutput.h"
#include "HexDigits.h"
#include "InputSource.h"
#include "IoError.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "PositionScanner.h"
#include "StreamOutput.h"

#ifndef VANTREL_VERSION
#define VANTREL_VERSION "unknown"
#endif

namespace vantrel::cli {

namespace {

class HtmlOutputSink : public FadeSink {
  public:
    explicit HtmlOutputSink(OutputTarget& target) : target_(target) {}
    void OnHtml(std::string_view html) override { target_.Write(html); }
    bool WantsColors() const override { return false; }

  private:
    OutputTarget& target_;
};

// One colour a line, six upper-case hex digits and LF.
class ColorListSink : public FadeSink {
  public:
    explicit ColorListSink(OutputTarget& target) : target_(target) {}
    void OnColors(std::span<const PositionColor> colors) override {
        lines_.resize(colors.size() * 7);
        char* line = lines_.data();
        for (const PositionColor& c : colors) {
            WriteHexPair(line, RedOf(c.color));
            WriteHexPair(line + 2, GreenOf(c.color));
            WriteHexPair(line + 4, BlueOf(c.color));
            line[6] = '\n';
            line += 7;
        }
        target_.Write(lines_);
    }
    void OnHtml(std::string_view) override {}
    bool WantsHtml() const override { return false; }

  private:
    OutputTarget& target_;
    std::string lines_;
};

std::int64_t CountPositionsInPieces(InputSource& input, TextMode mode) {
    PositionScanner scanner(mode);
    std::int64_t count = 0;
    input.ForEachPiece([&](std::string_view piece, bool atEnd) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
        std::size_t at = 0;
        while (at < piece.size()) {
            const std::size_t length = scanner.Next(bytes + at, piece.size() - at, atEnd);
            if (length == 0) {
                break;
            }
            at += length;
            ++count;
        }
        return at;
    });
    return count;
}

void Fade(const CliOptions& options, InputSource& input, FadeSink& sink) {
    if (!input.Streamable()) {
        DoMultipleFade(input.Buffered(), options.colors, options.fade, sink);
        return;
    }
    const std::int64_t count =
        options.colors.size() < 2 ? 0 : CountPositionsInPieces(input, options.fade.mode);
    FadeStream stream(options.colors, options.fade, count, sink);
    input.ForEachPiece(
        [&](std::string_view piece, bool atEnd) { return stream.Feed(piece, atEnd); });
    if (!stream.Finish()) {
        throw IoError("the input changed while it was being read");
    }
}

}  // namespace

int RunFadeCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    CliOptions options;
    try {
        options = ParseArguments(arguments);
    } catch (const UsageError& error) {
        err << "vantrel-fade: " << error.what() << " (see 'vantrel-fade --help')\n";
        return 2;
    }
    try {
        if (options.showHelp || options.showVersion) {
            StreamOutput standardOutput(out);
            standardOutput.Write(options.showHelp ? HelpText()
                                                  : "vantrel-fade " VANTREL_VERSION "\n");
            standardOutput.Finish();
            return 0;
        }
        InputSource input(options.inputPath, in);
        std::unique_ptr<OutputFile> file;
        StreamOutput standardOutput(out);
        OutputTarget* target = &standardOutput;
        if (!options.outputPath.empty()) {
            file = std::make_unique<OutputFile>(options.outputPath);
            target = file.get();
        }
        if (!options.format.IsClassic()) {
            // Other formats, spaces and line modes; the classic output keeps its fast path.
            FadeFormatted(options, input, *target);
        } else if (options.listColors) {
            ColorListSink sink(*target);
            Fade(options, input, sink);
        } else {
            HtmlOutputSink sink(*target);
            Fade(options, input, sink);
        }
        if (file) {
            file->Commit();
        } else {
            standardOutput.Finish();
        }
    } catch (const IoError& error) {
        err << "vantrel-fade: " << OneLineText(error.what()) << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        err << "vantrel-fade: not enough memory for the input\n";
        return 1;
    }
    return 0;
}

}  // namespace vantrel::cli
