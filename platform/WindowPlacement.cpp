#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "settings/StorageSection.h"
#include "settings/StoredInteger.h"

namespace vantrel {

namespace {

// Show states of the registry's window placement.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;
// The placement flag saying a minimized window goes back to maximized.
constexpr int kRestoreToMaximized = 2;

std::string ScreenTag(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    return "(" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ")";
}

std::string FourNumbers(int a, int b, int c, int d) {
    return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
           std::to_string(d);
}

// The text under the tagged name, else under the plain name.
std::optional<std::string> ReadTaggedOrPlain(const StorageSection& section, const std::string& name,
                                             const std::string& tag) {
    for (const std::string& candidate : {name + tag, name}) {
        if (section.HasValue(candidate)) {
            return section.ReadString(candidate, {});
        }
    }
    return std::nullopt;
}

// "%d,%d,%d,%d" with each missing or unreadable number taken from the defaults.
std::array<int, 4> ParseFour(const std::string& text, std::array<int, 4> numbers) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < numbers.size() && start <= text.size(); ++i) {
        const auto comma = text.find(',', start);
        const auto piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (const auto number = ParseStoredInteger(piece)) {
            numbers[i] = *number;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return numbers;
}

// The window system keeps a restored window reachable; a rectangle stored on a screen that is
// gone would otherwise open the window where nobody can see it.
QRect OntoAScreen(const QWidget& window, QRect rect) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect)) {
            return rect;
        }
    }
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        rect.moveTopLeft(screen->availableGeometry().topLeft());
    }
    return rect;
}

}  // namespace

void SaveWindowPlacement(const QWidget& window, StorageSection& section) {
    const Qt::WindowStates state = window.windowState();
    const int showCmd = (state & Qt::WindowMinimized)   ? kShowMinimized
                        : (state & Qt::WindowMaximized) ? kShowMaximized
                                                        : kShowNormal;
    const bool toMaximized = (state & Qt::WindowMinimized) && (state & Qt::WindowMaximized);
    QRect normal = window.normalGeometry();
    if (!normal.isValid()) {
        normal = window.geometry();
    }
    const std::string minMax = FourNumbers(-1, -1, -1, -1);
    const std::string norm =
        FourNumbers(normal.left(), normal.top(), normal.left() + normal.width(),
                    normal.top() + normal.height());
    const std::string tag = ScreenTag(window);
    section.WriteInteger("Flags", toMaximized ? kRestoreToMaximized : 0);
    section.WriteInteger("ShowCmd", showCmd);
    section.WriteString("MinMaxPos", minMax);
    section.WriteString("NormPos", norm);
    section.WriteString("MinMaxPos" + tag, minMax);
    section.WriteString("NormPos" + tag, norm);
}

void RestoreWindowPlacement(QWidget& window, const StorageSection& section) {
    // Read as the placement is read everywhere, though X11 gives it nothing to set.
    section.ReadInteger("Flags", 0);
    const std::string tag = ScreenTag(window);
    const auto minMaxText = ReadTaggedOrPlain(section, "MinMaxPos", tag);
    const auto normText = ReadTaggedOrPlain(section, "NormPos", tag);
    const QRect current = window.geometry();
    const auto norm = ParseFour(normText.value_or(std::string()),
                                {current.left(), current.top(), current.left() + current.width(),
                                 current.top() + current.height()});
    if ((minMaxText || normText) && norm[0] < norm[2]) {
        window.setGeometry(
            OntoAScreen(window, QRect(norm[0], norm[1], norm[2] - norm[0], norm[3] - norm[1])));
    }

    const Qt::WindowStates keep =
        window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    switch (section.ReadInteger("ShowCmd", 0)) {
        case 1:
        case 5:
        case 9:
            window.setWindowState(keep);
            break;
        case 2:
        case 6:
        case 7:
            // The main window itself opens normal; the application is minimized right after.
            window.setWindowState(keep);
            QTimer::singleShot(0, &window, [target = &window] { target->showMinimized(); });
            break;
        default:
            // 3, any other value or none: a main window placed by the system opens maximized.
            window.setWindowState(keep | Qt::WindowMaximized);
            break;
    }
}

}  // namespace vantrel
