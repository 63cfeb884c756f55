/*
 * Carries one run from its arguments to an exit status. Help, version and the gradient list finish
 * early; otherwise the colours are resolved, the input and then the output are opened, and the
 * text goes through FadeFormatted or RunColoredInput. Both write to an OutputTarget, which is
 * either standard output or the file of -o. Commit or Finish comes after the last write, and the
 * handlers turn each kind of failure into a message and a status.
 */
#include "FadeCommand.h"

#include <memory>

#include "CliOptions.h"
#include "ColorSources.h"
#include "ColoredInput.h"
#include "FormattedOutput.h"
#include "InputSource.h"
#include "IoError.h"
#include "LengthLimit.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "StreamOutput.h"
#include "settings/SettingsLocation.h"

#ifndef VANTREL_VERSION
// Must be a string literal, because the version text below is joined from adjacent literals.
#define VANTREL_VERSION "unknown"
#endif

namespace vantrel::cli {

int RunFadeCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, int standardInputFd) {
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
            // Help wins when both flags are set.
            standardOutput.Write(options.showHelp ? HelpText()
                                                  : "vantrel-fade " VANTREL_VERSION "\n");
            standardOutput.Finish();
            return 0;
        }
        if (options.listGradients) {
            const GradientList list = ListGradients(DefaultSettingsFile());
            // Written where the text's output goes: standard output or the file of -o.
            if (options.outputPath.empty()) {
                StreamOutput standardOutput(out);
                standardOutput.Write(list.text);
                standardOutput.Finish();
            } else {
                OutputFile file(options.outputPath);
                file.Write(list.text);
                file.Commit();
            }
            if (!list.warning.empty()) {
                err << "vantrel-fade: " << OneLineText(list.warning) << "\n";
            }
            return 0;
        }
        try {
            // A warning does not end the run: the text is still written with the single colour and
            // the status can be 0. UsageError needs its own handler here, since the outer ones
            // take only IoError and bad_alloc.
            if (const std::string warning = ResolveColorSource(options, DefaultSettingsFile());
                !warning.empty()) {
                err << "vantrel-fade: " << OneLineText(warning) << "\n";
            }
        } catch (const UsageError& error) {
            err << "vantrel-fade: " << OneLineText(error.what()) << "\n";
            return 2;
        }
        // The input is opened before the output, so an input that cannot be read ends the run
        // before the output path is touched.
        InputSource input(options.inputPath, in, standardInputFd);
        std::unique_ptr<OutputFile> file;
        StreamOutput standardOutput(out);
        // Points at one of two objects that both outlive the writing; `file` keeps ownership of
        // the output file.
        OutputTarget* target = &standardOutput;
        if (!options.outputPath.empty()) {
            file = std::make_unique<OutputFile>(options.outputPath);
            target = file.get();
        }
        std::string notice;
        try {
            if (options.from == InputFormat::Plain) {
                notice = FadeFormatted(options, input, *target);
            } else if (const std::string problem = RunColoredInput(options, input, *target, notice);
                       !problem.empty()) {
                err << "vantrel-fade: " << OneLineText(problem) << "\n";
                // Returning here, as in the handler below, skips Commit, so a replacement file is
                // not put in place for a failed run.
                return 1;
            }
        } catch (const LengthLimitError& error) {
            err << "vantrel-fade: " << error.what() << "\n";
            return 2;
        }
        if (file) {
            file->Commit();
        } else {
            standardOutput.Finish();
        }
        // Told only after Commit or Finish has succeeded, so the notice never describes output
        // that failed to be completed.
        if (!notice.empty()) {
            err << "vantrel-fade: " << notice << "\n";
        }
    } catch (const IoError& error) {
        err << "vantrel-fade: " << OneLineText(error.what()) << "\n";
        // Piped and coloured input is held in memory whole, so its size can exhaust it.
        return 1;
    } catch (const std::bad_alloc&) {
        err << "vantrel-fade: not enough memory for the input\n";
        return 1;
    }
    return 0;
}

}  // namespace vantrel::cli
