#pragma once
// What one run of vantrel-fade is asked to do, and the parser that reads it from the
// command line. The parser is table-driven: an option is one row of OptionTable().

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ColorValue.h"
#include "FadeEngine.h"
#include "InputFormat.h"
#include "OutputFormat.h"
#include "OutputLength.h"

namespace vantrel::cli {

// Where the colours come from: the last of --colors, --gradient and --palette given decides.
enum class ColorSource { List, Gradient, Palette };

struct CliOptions {
    std::vector<ColorValue> colors;  // set to the first-run list by the parser's defaults
    ColorSource colorSource = ColorSource::List;
    std::string colorSourceName;  // the gradient's name or the palette file; read after parsing
    bool colorsGiven = false;     // --colors, --gradient or --palette given: recolour read text
    bool listGradients = false;
    FadeOptions fade;
    FormatOptions format;  // output format, colour space and line modes
    bool listColors = false;
    std::int64_t maxLength = 0;  // 0: no limit
    LengthUnit lengthUnit = LengthUnit::CodePoints;
    bool lengthUnitGiven = false;
    bool terminalFormat = false;  // --format terminal: chosen from the environment
    // What the input is: plain text (faded as it is), or coloured text to read first.
    InputFormat from = InputFormat::Plain;
    bool lift = false;           // print the colour list behind the read colours
    std::size_t maxColors = 16;  // the longest list --lift gives
    std::string inputPath;       // empty or "-": standard input
    std::string outputPath;      // empty: standard output
    bool showHelp = false;
    bool showVersion = false;
};

// A command line that cannot be run; what() is the one-line message for standard error.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string_view longName;   // without "--"
    char shortName;              // 0 when there is none
    std::string_view valueName;  // empty for a flag
    std::string_view help;
    void (*apply)(CliOptions& options, std::string_view value);
};

std::span<const OptionSpec> OptionTable();

// Comma-separated colour texts, each read by HexToColor; an empty list means no colours.
// Throws ConversionError for the first text that does not convert.
std::vector<ColorValue> ParseColorList(std::string_view list);

// Reads the arguments (without the program name). Throws UsageError.
CliOptions ParseArguments(std::span<const std::string> arguments);

std::string HelpText();

}  // namespace vantrel::cli
