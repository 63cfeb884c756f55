/*
 * Turns the command-line arguments into a CliOptions, and writes the help text from the same
 * option table, kOptions. ParseArguments calls ReadArguments, which walks the arguments once,
 * looks each option up in the table and runs that row's callback on the shared CliOptions. Rules
 * that involve several options are checked after the walk, so the order in which they were typed
 * does not matter. Bad input leaves as a UsageError, whose text ParseArguments turns into one
 * line.
 */
#include "CliOptions.h"

#include "ElementTemplate.h"
#include "MessageText.h"
#include "TerminalFormat.h"

namespace vantrel::cli {

namespace {

// ReadArguments starts from this list through the same parser as --colors. The help text of
// --colors repeats it in words, so the two have to change together.
constexpr std::string_view kDefaultColors = "FF0000,00FF00,0000FF,000000";

// The names --format takes, in the order --help lists them.
struct FormatName {
    std::string_view name;
    OutputFormat format;
};
// A row here makes a name acceptable to SetOutputFormat, lists it in that function's error and
// lets NameOfFormat print it. The help text of --format is written by hand and needs the same
// change. "terminal" has no row because it is a choice made later, not a format of its own.
constexpr FormatName kFormatNames[] = {
    {"font", OutputFormat::Font},
    {"span", OutputFormat::Span},
    {"bbcode", OutputFormat::Bbcode},
    {"ansi", OutputFormat::Ansi},
    {"ansi256", OutputFormat::Ansi256},
    {"ansi16", OutputFormat::Ansi16},
    {"minecraft", OutputFormat::Minecraft},
    {"minecraft-amp", OutputFormat::MinecraftAmp},
    {"minimessage", OutputFormat::MiniMessage},
    {"minecraft-json", OutputFormat::MinecraftJson},
    {"irc", OutputFormat::Irc},
    {"discord", OutputFormat::Discord},
    {"template", OutputFormat::Template},
};

// Goes from format back to name for error messages; a format without a row in kFormatNames is
// reported as "terminal".
std::string_view NameOfFormat(OutputFormat format) {
    for (const FormatName& known : kFormatNames) {
        if (known.format == format) {
            return known.name;
        }
    }
    return "terminal";
}

// The last --format wins: "terminal" only sets a flag, and any later name clears it again, so
// "--format terminal --format irc" ends as irc.
void SetOutputFormat(CliOptions& options, std::string_view name) {
    options.terminalFormat = name == "terminal";
    if (options.terminalFormat) {
        return;  // chosen from the environment once the arguments are read
    }
    for (const FormatName& known : kFormatNames) {
        if (known.name == name) {
            options.format.format = known.format;
            return;
        }
    }
    // Each name is followed by a comma and a blank, so the list runs straight into the closing "or
    // terminal".
    std::string names;
    for (const FormatName& known : kFormatNames) {
        names += std::string(known.name) + ", ";
    }
    throw UsageError("unknown format '" + std::string(name) + "' (" + names + "or terminal)");
}

// Names are compared exactly, so "RGB" is refused while "rgb" is accepted.
ColorSpace ParseColorSpace(std::string_view name) {
    if (name == "rgb") {
        return ColorSpace::Rgb;
    }
    if (name == "oklab") {
        return ColorSpace::Oklab;
    }
    if (name == "hsv") {
        return ColorSpace::Hsv;
    }
    throw UsageError("unknown colour space '" + std::string(name) + "' (rgb, oklab or hsv)");
}

// Accepts plain decimal digits for 1 up to 2^53; signs, blanks and suffixes such as "5k" are
// refused. Because 0 is refused too, ReadArguments can take a maxLength of 0 to mean that the
// option was not given.
std::int64_t ParseMaxLength(std::string_view text) {
    constexpr std::int64_t kLargest = std::int64_t{1} << 53;
    std::int64_t value = 0;
    for (const char c : text) {
        // The size is tested before the multiplication, so the value being multiplied is at most
        // 2^53 and the result stays near 9.0e16, well inside 64 bits. However many digits follow,
        // the loop stops here instead of overflowing.
        if (c < '0' || c > '9' || value > kLargest) {
            // -1 marks the text as bad and fails the range test below, so every kind of bad input
            // shares one message.
            value = -1;
            break;
        }
        value = value * 10 + (c - '0');
    }
    // The range is tested again because the last digit can push the value past the limit after the
    // loop's own test. Empty text never enters the loop.
    if (text.empty() || value < 1 || value > kLargest) {
        throw UsageError("--max-length needs a whole number from 1 on, not '" + OneLineText(text) +
                         "'");
    }
    return value;
}

LengthUnit ParseLengthUnit(std::string_view name) {
    if (name == "code-points") {
        return LengthUnit::CodePoints;
    }
    if (name == "bytes") {
        return LengthUnit::Bytes;
    }
    if (name == "utf16") {
        return LengthUnit::Utf16;
    }
    throw UsageError("unknown length unit '" + OneLineText(name) +
                     "' (code-points, bytes or utf16)");
}

// Shared by --gradient and --palette. Only the kind and the name are stored: nothing is looked up
// or opened here, so at this stage an empty name is the only error.
void SetColorSource(CliOptions& options, ColorSource source, std::string_view name) {
    if (name.empty()) {
        throw UsageError(source == ColorSource::Gradient ? "the gradient name is empty"
                                                         : "the palette file name is empty");
    }
    // Overwriting the source makes the last of --colors, --gradient and --palette decide. A list
    // from an earlier --colors stays in options.colors, so colorSource has to be consulted before
    // that list is used.
    options.colorSource = source;
    options.colorSourceName = name;
    // Records that colours were asked for, which the default list does not do; CheckColoredInput
    // relies on the difference.
    options.colorsGiven = true;
}

void SetInputFormat(CliOptions& options, std::string_view name) {
    // The accepted names come from InputFormatNamed, and the error below lists those of
    // InputFormatNames, so this function holds no list of its own.
    if (const std::optional<InputFormat> format = InputFormatNamed(name)) {
        options.from = *format;
        return;
    }
    std::string names;
    for (const InputFormatName& known : InputFormatNames()) {
        names += (names.empty() ? "" : ", ") + std::string(known.name);
    }
    throw UsageError("unknown input format '" + std::string(name) + "' (" + names + ")");
}

// Works like ParseMaxLength with a range of 2 to 256; 0 marks bad text because it lies below the
// range.
std::size_t ParseMaxColors(std::string_view text) {
    std::size_t value = 0;
    for (const char digit : text) {
        // Stopping once the value is over 1000 keeps it small: the largest it can reach is 1000 *
        // 10 + 9 = 10009, which the range test then refuses.
        if (digit < '0' || digit > '9' || value > 1000) {
            value = 0;
            break;
        }
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    }
    if (text.empty() || value < 2 || value > 256) {
        throw UsageError("--max-colors takes a number from 2 to 256, not '" + std::string(text) +
                         "'");
    }
    return value;
}

// Each row holds the long name, the short letter or 0 for none, the value's name, the help text
// and the callback that stores the value. An empty value name makes the option a flag, and
// ReadArguments then refuses a value for it. HelpText prints the rows in this order.
const OptionSpec kOptions[] = {
    {"colors", 0, "LIST",
     "colours to fade between, RRGGBB,RRGGBB,... (default FF0000,00FF00,0000FF,000000)",
     [](CliOptions& o, std::string_view v) {
         // A colour that cannot be read throws before the next two lines run; Apply turns that
         // into an error naming --colors.
         o.colors = ParseColorList(v);
         o.colorSource = ColorSource::List;
         o.colorsGiven = true;
     }},
    {"gradient", 0, "NAME", "fade between the colours of a built-in or saved gradient",
     [](CliOptions& o, std::string_view v) { SetColorSource(o, ColorSource::Gradient, v); }},
    {"palette", 0, "FILE", "fade between the colours of a GIMP palette file (.gpl)",
     [](CliOptions& o, std::string_view v) { SetColorSource(o, ColorSource::Palette, v); }},
    {"list-gradients", 0, "", "list the gradients --gradient knows, one a line, and exit",
     [](CliOptions& o, std::string_view) { o.listGradients = true; }},
    {"font", 0, "NAME", "font name of the opening tag (default Arial)",
     [](CliOptions& o, std::string_view v) { o.fade.fontName = v; }},
    {"size", 0, "TEXT", "font size text of the opening tag, used unchanged (default 1)",
     [](CliOptions& o, std::string_view v) { o.fade.sizeText = v; }},
    {"no-name", 0, "", "leave the font name out of the opening tag",
     [](CliOptions& o, std::string_view) { o.fade.includeName = false; }},
    {"no-size", 0, "", "leave the font size out of the opening tag",
     [](CliOptions& o, std::string_view) { o.fade.includeSize = false; }},
    {"no-quote", 0, "", "write colours and the size without double quotes",
     [](CliOptions& o, std::string_view) { o.fade.quote = false; }},
    {"bbcode-font", 0, "NAME", "with --format bbcode: wrap the text in [font=NAME] (default none)",
     [](CliOptions& o, std::string_view v) { o.fade.bbcodeFont = v; }},
    {"bbcode-size", 0, "TEXT", "with --format bbcode: wrap the text in [size=TEXT] (default none)",
     [](CliOptions& o, std::string_view v) { o.fade.bbcodeSize = v; }},
    {"bytes", 0, "", "one position per byte",
     [](CliOptions& o, std::string_view) { o.fade.mode = TextMode::Bytes; }},
    {"code-points", 0, "", "one position per Unicode code point",
     [](CliOptions& o, std::string_view) { o.fade.mode = TextMode::CodePoints; }},
    {"list-colors", 0, "", "print each position's colour (RRGGBB, one a line) instead of HTML",
     [](CliOptions& o, std::string_view) { o.listColors = true; }},
    {"from", 0, "FORMAT",
     "what the input is: plain (the default), auto (found by looking at it), or coloured text "
     "in html (font, span), bbcode, ansi (ansi256, ansi16), discord, minecraft, minecraft-amp, "
     "minimessage, minecraft-json or irc; its colours are kept (convert) unless --colors, "
     "--gradient or --palette gives new ones (recolour)",
     [](CliOptions& o, std::string_view v) { SetInputFormat(o, v); }},
    {"lift", 0, "",
     "print the shortest colour list whose fade gives the read colours back (as --colors "
     "takes it), then how close it comes",
     [](CliOptions& o, std::string_view) { o.lift = true; }},
    {"max-colors", 0, "K", "with --lift: at most K colours (2 to 256, default 16)",
     [](CliOptions& o, std::string_view v) { o.maxColors = ParseMaxColors(v); }},
    {"format", 0, "FORMAT",
     "font (FONT-tag HTML, the default), span (HTML5), bbcode, ansi (24-bit), ansi256, ansi16, "
     "minecraft, minecraft-amp, minimessage, minecraft-json, irc, discord, template, or "
     "terminal (what this terminal shows)",
     [](CliOptions& o, std::string_view v) { SetOutputFormat(o, v); }},
    {"template", 0, "TEXT",
     "each element of --format template: {text} (the characters), {hex}, {HEX}, {r}, {g}, {b}; "
     "{{ and }} for braces",
     [](CliOptions& o, std::string_view v) { o.format.templateElement = v; }},
    {"template-begin", 0, "TEXT", "what --format template writes before the whole",
     [](CliOptions& o, std::string_view v) { o.format.templateBegin = v; }},
    {"template-end", 0, "TEXT", "what --format template writes after the whole",
     [](CliOptions& o, std::string_view v) { o.format.templateEnd = v; }},
    {"bold", 0, "", "bold text, in the output format's own way",
     [](CliOptions& o, std::string_view) { o.format.effects.bold = true; }},
    {"italic", 0, "", "italic text",
     [](CliOptions& o, std::string_view) { o.format.effects.italic = true; }},
    {"underline", 0, "", "underlined text",
     [](CliOptions& o, std::string_view) { o.format.effects.underline = true; }},
    {"strikethrough", 0, "", "struck-through text",
     [](CliOptions& o, std::string_view) { o.format.effects.strikethrough = true; }},
    {"merge", 0, "", "one element per run of equal colour instead of one per character",
     [](CliOptions& o, std::string_view) { o.format.merge = true; }},
    {"space", 0, "SPACE", "colour space of the fade: rgb (exact, the default), oklab or hsv",
     [](CliOptions& o, std::string_view v) { o.format.space = ParseColorSpace(v); }},
    {"per-line", 0, "", "give every line the whole fade",
     [](CliOptions& o, std::string_view) { o.format.perLine = true; }},
    {"skip-whitespace", 0, "", "spaces, tabs and line breaks get no colour and no fade step",
     [](CliOptions& o, std::string_view) { o.format.skipWhitespace = true; }},
    {"max-length", 0, "N",
     "write the best fade whose output is at most N long: the output as it is when it fits, "
     "otherwise merged into the most colour runs that fit",
     [](CliOptions& o, std::string_view v) { o.maxLength = ParseMaxLength(v); }},
    {"length-unit", 0, "UNIT",
     "what --max-length counts: code-points (the default), bytes, or utf16 (UTF-16 code units, "
     "as Java-based servers count)",
     [](CliOptions& o, std::string_view v) {
         o.lengthUnit = ParseLengthUnit(v);
         // Noted separately because a unit equal to the default could not be told from no unit at
         // all when ReadArguments checks that --max-length came with it.
         o.lengthUnitGiven = true;
     }},
    {"output", 'o', "FILE", "write to FILE, which appears only when the run succeeds",
     [](CliOptions& o, std::string_view v) {
         // An unset variable in -o "$OUT" must not quietly become standard output.
         if (v.empty()) {
             throw UsageError("the output file name is empty");
         }
         o.outputPath = v;
     }},
    {"help", 0, "", "show this help and exit",
     [](CliOptions& o, std::string_view) { o.showHelp = true; }},
    {"version", 0, "", "show the version and exit",
     [](CliOptions& o, std::string_view) { o.showVersion = true; }},
};

// Needs the whole name without its dashes: "col" does not find "colors". A null result becomes the
// "unknown option" error in ReadArguments.
const OptionSpec* FindLong(std::string_view name) {
    for (const OptionSpec& option : kOptions) {
        if (option.longName == name) {
            return &option;
        }
    }
    return nullptr;
}

const OptionSpec* FindShort(char name) {
    for (const OptionSpec& option : kOptions) {
        // 0 means that a row has no short letter, so it is skipped rather than compared.
        if (option.shortName != 0 && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

// Runs a row's callback. A ConversionError knows nothing of options, so it is rethrown as a
// UsageError with the option's long name in front.
void Apply(const OptionSpec& option, CliOptions& options, std::string_view value) {
    try {
        option.apply(options, value);
    } catch (const ConversionError& error) {
        throw UsageError("invalid colour in --" + std::string(option.longName) + ": " +
                         error.what());
    }
}

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const OptionSpec> OptionTable() {
    return kOptions;
}

// An empty list gives no colours instead of an error. Otherwise each piece between commas goes to
// HexToColor as it stands, blanks included, and a trailing comma hands it an empty last piece.
std::vector<ColorValue> ParseColorList(std::string_view list) {
    std::vector<ColorValue> colors;
    if (list.empty()) {
        return colors;
    }
    for (;;) {
        const std::size_t comma = list.find(',');
        // For "FF0000,00FF00" the comma is at 6, so the first piece is "FF0000" and seven
        // characters are removed. The second search finds no comma, substr takes all of "00FF00",
        // and the loop returns two colours.
        colors.push_back(HexToColor(list.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return colors;
        }
        list.remove_prefix(comma + 1);
    }
}

namespace {

// --lift and --max-colors belong with coloured input and with nothing that makes colours.
void CheckColoredInput(CliOptions& options, bool maxColorsGiven) {
    // The flag is passed in because maxColors has a default, so its value alone cannot show
    // whether the option was typed.
    if (maxColorsGiven && !options.lift) {
        throw UsageError("--max-colors goes with --lift");
    }
    if (!options.lift) {
        return;
    }
    if (options.from == InputFormat::Plain) {
        throw UsageError("--lift reads coloured text: give --from FORMAT or --from auto");
    }
    // Tests colorsGiven and not options.colors, which ReadArguments fills with the default list in
    // every run.
    if (options.colorsGiven) {
        throw UsageError(
            "--lift finds the colours itself: leave out --colors, --gradient and "
            "--palette");
    }
    if (options.listColors || options.listGradients) {
        throw UsageError(std::string("--lift cannot go with --") +
                         (options.listColors ? "list-colors" : "list-gradients"));
    }
}

// Works in two stages: the loop stores each option as it comes, and the checks after it see the
// final state. A new rule that ties two options together belongs after the loop, or it would
// depend on their order.
CliOptions ReadArguments(std::span<const std::string> arguments) {
    CliOptions options;
    // Set directly and not through the --colors callback, so colorsGiven is left alone and the
    // defaults do not count as the user's choice.
    options.colors = ParseColorList(kDefaultColors);
    bool haveInput = false;
    bool optionsEnded = false;
    bool maxColorsGiven = false;
    // Takes one input at most. "-" counts as one too, so "- notes.txt" is refused.
    const auto setInput = [&](const std::string& path) {
        if (haveInput) {
            throw UsageError("more than one input file given ('" + options.inputPath + "', '" +
                             path + "')");
        }
        options.inputPath = path;
        haveInput = true;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is an input and not an option. After "--" everything is an input, so "-- -x"
        // reads a file named "-x".
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            setInput(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // The prefix test covers both "--max-colors 8" and "--max-colors=8". A longer name that
        // starts the same also sets the flag, but FindLong does not know it and the run ends with
        // an error anyway.
        maxColorsGiven = maxColorsGiven || argument.starts_with("--max-colors");
        const OptionSpec* option = nullptr;
        std::string_view inlineValue;
        bool hasInlineValue = false;
        // The option as messages quote it, without its value: "--size=3" is shown as "--size" and
        // "-ofile" as "-o".
        std::string shown = argument;
        if (argument.starts_with("--")) {
            std::string_view name = std::string_view(argument).substr(2);
            // Splits at the first "=" only, so "--template=a={hex}" gives the name "template" and
            // the value "a={hex}".
            if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
                inlineValue = name.substr(equals + 1);
                // Kept apart from the value itself, since "--font=" carries an empty value and
                // must not go on to take the next argument.
                hasInlineValue = true;
                name = name.substr(0, equals);
                shown = "--" + std::string(name);
            }
            option = FindLong(name);
        } else if (argument.size() >= 2) {
            option = FindShort(argument[1]);
            shown = argument.substr(0, 2);
            // Whatever follows the letter is its value, so short options cannot be bundled. An
            // equals sign is not removed here: "-o=x" gives the value "=x".
            if (argument.size() > 2) {
                inlineValue = std::string_view(argument).substr(2);
                hasInlineValue = true;
            }
        }
        if (option == nullptr) {
            throw UsageError("unknown option '" + shown + "'");
        }
        // A flag is finished here: "--bold=1" is an error, and the argument after a flag is left
        // for the next round.
        if (option->valueName.empty()) {
            if (hasInlineValue) {
                throw UsageError("option '" + shown + "' takes no value");
            }
            Apply(*option, options, {});
            continue;
        }
        if (hasInlineValue) {
            Apply(*option, options, inlineValue);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so "--font --bold" sets the font
            // name to "--bold". Advancing i keeps the value from being read again as an option or
            // an input file.
            Apply(*option, options, arguments[++i]);
        } else {
            throw UsageError("option '" + shown + "' needs a value (" +
                             std::string(option->valueName) + ")");
        }
    }
    // The list reads no text: a file named for it would be silently ignored.
    if (options.listGradients && haveInput) {
        throw UsageError("--list-gradients reads no input file ('" + options.inputPath + "')");
    }
    // Checked after the loop so that --length-unit may come before --max-length.
    if (options.lengthUnitGiven && options.maxLength == 0) {
        throw UsageError("--length-unit needs --max-length");
    }
    // From here on an empty path stands for standard input. The path is cleared only now so that
    // the messages above can still quote "-".
    if (options.inputPath == "-") {
        options.inputPath.clear();
    }
    CheckColoredInput(options, maxColorsGiven);
    if (options.terminalFormat) {
        // Has to come before the two checks below, which need the actual format and not the wish
        // for "terminal". The environment is consulted only when that was the last format chosen.
        options.format.format = TerminalFormat(TerminalEnvironment::Current());
    }
    // EffectNotShown names an effect that was asked for but that the format cannot express; the
    // run is refused instead of dropping the effect silently. After "--format terminal" the
    // message names the format that was picked.
    if (const auto effect = EffectNotShown(options.format.format, options.format.effects)) {
        throw UsageError("--format " + std::string(NameOfFormat(options.format.format)) +
                         " cannot show --" + std::string(*effect));
    }
    if (options.format.format == OutputFormat::Template) {
        if (options.format.templateElement.empty()) {
            throw UsageError("--format template needs --template TEXT");
        }
        std::string problem;
        // Parsed here only to report a mistake before any text is read; the result is dropped and
        // the options keep the template as typed.
        if (!ElementTemplate::Parse(options.format.templateElement, problem)) {
            throw UsageError(problem);
        }
    }
    return options;
}

}  // namespace

CliOptions ParseArguments(std::span<const std::string> arguments) {
    try {
        return ReadArguments(arguments);
    } catch (const UsageError& error) {
        // The message quotes what was typed, which may hold line breaks or escape sequences.
        throw UsageError(OneLineText(error.what()));
    }
}

// Builds the option list from kOptions, so a new row shows up without a change here. The last line
// depends on the terminal environment, so the text can differ from one terminal to another.
std::string HelpText() {
    std::string text =
        "Usage: vantrel-fade [OPTIONS] [FILE]\n"
        "Turns a text into HTML in which every character has its own font colour, fading\n"
        "between the given colours. Reads FILE, or standard input when FILE is absent or \"-\",\n"
        "and writes the HTML to standard output.\n\n"
        "Options:\n";
    const auto optionColumn = [](const OptionSpec& option) {
        std::string left = "  ";
        // "-o, " is four characters wide, and options without a letter get four blanks instead, so
        // all the long names line up.
        left += option.shortName != 0 ? std::string("-") + option.shortName + ", " : "    ";
        left += "--" + std::string(option.longName);
        if (!option.valueName.empty()) {
            left += " " + std::string(option.valueName);
        }
        return left;
    };
    // Every description starts in one column, two blanks after the longest option.
    std::size_t width = 24;
    for (const OptionSpec& option : kOptions) {
        // The longest entry, "--template-begin TEXT", takes 21 characters after an indent of 6, so
        // the descriptions start after 27 + 2 = 29 characters; 24 is only the lower limit.
        width = std::max(width, optionColumn(option).size() + 2);
    }
    for (const OptionSpec& option : kOptions) {
        std::string left = optionColumn(option);
        // Only ever pads, because the width was measured over these same strings; a smaller width
        // would cut names off.
        left.resize(width, ' ');
        text += left + std::string(option.help) + "\n";
    }
    text +=
        "\nBy default one position is one user-perceived character; CR and LF are always\n"
        "positions of their own.\n"
        "Of --colors, --gradient and --palette the last one given decides the colours.\n"
        "Exit status: 0 on success, 1 on an input or output failure, 2 for bad arguments\n"
        "(an unknown gradient and a palette that cannot be read included).\n";
    text += "--format terminal here: " + TerminalChoiceText(TerminalEnvironment::Current()) + "\n";
    return text;
}

}  // namespace vantrel::cli
