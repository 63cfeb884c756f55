/*
 * Turns the name given with --gradient or --palette into a colour list, and builds the listing of
 * gradient names. ResolveColorSource branches on the colour source: a gradient is looked up among
 * the built-in ones and in the settings, while a palette file is read into memory under a size cap
 * and then parsed. The problems it finds leave as UsageError, so the caller has one type to
 * handle. Resolving a gradient and listing the names each load a SettingsStore of their own.
 */
#include "ColorSources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "BuiltInGradients.h"
#include "GimpPalette.h"
#include "fileio/FileReading.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"
#include "settings/UserGradients.h"

namespace vantrel::cli {

namespace {

std::string ReadPaletteFile(const std::string& path) {
    // Builds the exception without throwing it, so the throw stays visible at each use.
    const auto failed = [&path](int error) {
        return UsageError("cannot read the palette '" + path + "': " + std::strerror(error));
    };
    FileOperations& files = FileOperations::System();
    const int fd = files.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
        throw failed(errno);
    }
    const std::string tooLarge = "the palette '" + path + "' is larger than " +
                                 std::to_string(kMostPaletteBytes >> 20) +
                                 " MB, more than any takes";
    // Told before a byte is read, however large the file.
    struct stat info {};
    // A failed stat or a pipe is not refused here, since no usable size is known; the cap passed
    // to ReadToEnd covers those, as well as a file that grows after this check.
    if (files.FileStat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        std::uintmax_t(info.st_size) > kMostPaletteBytes) {
        files.Close(fd);
        throw UsageError(tooLarge);
    }
    std::string bytes;
    const int error = ReadToEnd(files, fd, bytes, kMostPaletteBytes);
    files.Close(fd);
    // EFBIG stands for a passed cap and gets the same message as the early check, not the system's
    // text.
    if (error == EFBIG) {
        throw UsageError(tooLarge);
    }
    if (error != 0) {
        throw failed(error);
    }
    return bytes;
}

std::vector<ColorValue> ReadGradient(const std::string& name,
                                     const std::filesystem::path& settingsFile) {
    SettingsStore store(settingsFile);
    const std::string problem = store.LoadForReading();
    // The load problem is held back until the name is found in neither place: a built-in gradient
    // works even when the settings cannot be read.
    if (FindBuiltInGradient(name) == nullptr && !UserGradients(store).Exists(name)) {
        throw UsageError(
            "unknown gradient '" + name + "' " +
            (problem.empty() ? "(see 'vantrel-fade --list-gradients')" : "(" + problem + ")"));
    }
    // Exists has only confirmed the name; fetching the colours can still throw SettingsError,
    // which the caller does not catch.
    try {
        return FindGradient(store, name);
    } catch (const SettingsError& e) {
        throw UsageError(e.what());
    }
}

}  // namespace

std::string ResolveColorSource(CliOptions& options, const std::filesystem::path& settingsFile) {
    std::string source;
    switch (options.colorSource) {
        case ColorSource::List:
            // The parser has already put the colours in options.colors, and a list of one colour
            // gives no warning here.
            return {};
        case ColorSource::Gradient:
            options.colors = ReadGradient(options.colorSourceName, settingsFile);
            source = "the gradient '" + options.colorSourceName + "'";
            break;
        case ColorSource::Palette: {
            const ColorListResult palette =
                ReadGimpPalette(ReadPaletteFile(options.colorSourceName));
            if (!palette.Ok()) {
                throw UsageError("the palette '" + options.colorSourceName +
                                 "' cannot be used: " + palette.error);
            }
            options.colors = palette.colors;
            source = "the palette '" + options.colorSourceName + "'";
            break;
        }
    }
    // The text is written as --colors with one colour writes it (a gradient or palette always
    // has one at least); the user is told why it has no fade.
    if (options.colors.size() < 2) {
        return source + " has one colour only: at least two colors are needed for fade";
    }
    return {};
}

GradientList ListGradients(const std::filesystem::path& settingsFile) {
    SettingsStore store(settingsFile);
    GradientList list;
    // A settings problem becomes a warning and does not stop the listing.
    if (const std::string problem = store.LoadForReading(); !problem.empty()) {
        list.warning = problem + "; only the built-in gradients are listed";
    }
    for (const std::string& name : AllGradientNames(store)) {
        list.text += name + "\n";
    }
    return list;
}

}  // namespace vantrel::cli
