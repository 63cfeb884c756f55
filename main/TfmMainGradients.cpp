// The Gradients menu: built-in and own gradients to replace the colour list with, the list
// reversed, the user's gradients kept, renamed and deleted, and palettes from other programs.
// Every replacement is one change of the list, so AutoColorize runs once.

#include <QAction>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>

#include "ColorButton.h"
#include "CssGradient.h"
#include "GimpPalette.h"
#include "GradientLibrary.h"
#include "MessageBox.h"
#include "ScrollingMenu.h"
#include "TfmMain.h"
#include "UStatusBar.h"
#include "WindowDialogs.h"
#include "WindowFiles.h"
#include "settings/SettingsStore.h"

namespace {

const QString kPaletteFilter = QStringLiteral("GIMP palettes (*.gpl);;All files (*)");

// Beyond this many of the user's gradients they go in a submenu of their own, so the commands
// under them stay on the screen.
constexpr qsizetype kMostGradientsInline = 15;
// A longer name is shortened in its item (the whole name is the item's hint), so no menu grows
// wider than the screen.
constexpr int kMostNameCharacters = 48;

// A gradient's name as a menu item: an ampersand is shown, not taken as a mnemonic.
QString ItemText(QString name) {
    return name.replace(u'&', QStringLiteral("&&"));
}

// The name as its menu item shows it: cut in the middle when it is long.
QString ShownName(const QMenu& menu, const QString& name) {
    const QFontMetrics metrics = menu.fontMetrics();
    return metrics.elidedText(name, Qt::ElideMiddle,
                              metrics.averageCharWidth() * kMostNameCharacters);
}

// The gradient's colours as a small strip beside its name: they fade from left to right as
// they do along the text, in a framed band the height of a line of the menu's text.
QIcon GradientStrip(const std::vector<vantrel::ColorValue>& colors) {
    constexpr int kSide = 16;
    QPixmap strip(kSide, kSide);
    strip.fill(Qt::transparent);
    if (colors.empty()) {
        return QIcon(strip);
    }
    QLinearGradient fade(1, 0, kSide - 1, 0);
    const auto last = qreal(std::max<std::size_t>(colors.size() - 1, 1));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        fade.setColorAt(qreal(i) / last,
                        QColor(int(vantrel::RedOf(colors[i])), int(vantrel::GreenOf(colors[i])),
                               int(vantrel::BlueOf(colors[i]))));
    }
    QPainter painter(&strip);
    const QRect band(0, 3, kSide, kSide - 6);
    painter.fillRect(band, fade);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    return QIcon(strip);
}
}  // namespace

void TfmMain::createGradientMenu() {
    m_gradients = std::make_unique<vantrel::GradientLibrary>(*m_settings);
    pomGradients = new QMenu(QStringLiteral("&Gradients"), this);
    pomGradients->setObjectName(QStringLiteral("pomGradients"));
    pomGradients->menuAction()->setObjectName(QStringLiteral("mitGradients"));
    pomGradients->menuAction()->setStatusTip(
        QStringLiteral("Replaces the colors with a gradient."));
    // Rebuilt each time it opens: another copy of the program may have saved gradients since.
    connect(pomGradients, &QMenu::aboutToShow, this, &TfmMain::fillGradientMenu);
    pomRenameGradient = new QMenu(QStringLiteral("Re&name Gradient"), pomGradients);
    pomRenameGradient->setObjectName(QStringLiteral("pomRenameGradient"));
    pomDeleteGradient = new QMenu(QStringLiteral("&Delete Gradient"), pomGradients);
    pomDeleteGradient->setObjectName(QStringLiteral("pomDeleteGradient"));
    pomOwnGradients = new QMenu(QStringLiteral("&Your Gradients"), pomGradients);
    pomOwnGradients->setObjectName(QStringLiteral("pomOwnGradients"));
    pomOwnGradients->menuAction()->setStatusTip(
        QStringLiteral("Replaces the colors with a gradient of yours."));
    // However many gradients the user keeps, each item can be reached.
    for (QMenu* menu : {pomOwnGradients, pomRenameGradient, pomDeleteGradient}) {
        vantrel::MakeScrolling(*menu);
    }

    mitReverseColors = new QAction(QStringLiteral("&Reverse Colors"), this);
    mitReverseColors->setObjectName(QStringLiteral("mitReverseColors"));
    mitReverseColors->setStatusTip(QStringLiteral("Reverses the order of the colors."));
    connect(mitReverseColors, &QAction::triggered, this, &TfmMain::mitReverseColorsClick);
    mitSaveGradient = new QAction(QStringLiteral("&Save Colors as Gradient..."), this);
    mitSaveGradient->setObjectName(QStringLiteral("mitSaveGradient"));
    mitSaveGradient->setStatusTip(QStringLiteral("Keeps the colors as a gradient of your own."));
    connect(mitSaveGradient, &QAction::triggered, this, &TfmMain::mitSaveGradientClick);
    mitImportPalette = new QAction(QStringLiteral("&Import Palette..."), this);
    mitImportPalette->setObjectName(QStringLiteral("mitImportPalette"));
    mitImportPalette->setStatusTip(
        QStringLiteral("Replaces the colors with those of a GIMP palette file (.gpl)."));
    connect(mitImportPalette, &QAction::triggered, this, &TfmMain::mitImportPaletteClick);
    mitExportPalette = new QAction(QStringLiteral("&Export Palette..."), this);
    mitExportPalette->setObjectName(QStringLiteral("mitExportPalette"));
    mitExportPalette->setStatusTip(
        QStringLiteral("Writes the colors as a GIMP palette file (.gpl)."));
    connect(mitExportPalette, &QAction::triggered, this, &TfmMain::mitExportPaletteClick);
    mitImportCss = new QAction(QStringLiteral("Import &CSS Gradient..."), this);
    mitImportCss->setObjectName(QStringLiteral("mitImportCss"));
    mitImportCss->setStatusTip(
        QStringLiteral("Replaces the colors with the stops of a CSS linear-gradient."));
    connect(mitImportCss, &QAction::triggered, this, &TfmMain::mitImportCssClick);
    fillGradientMenu();

    ebtGradients->setMenu(pomGradients);
    pomOptions->insertMenu(mitCopyHTML, pomGradients);
    pomOptions->insertSeparator(mitCopyHTML)->setObjectName(QStringLiteral("N3"));
}

void TfmMain::fillGradientMenu() {
    // The commands are kept; the gradients' items are made anew.
    for (QAction* item : pomGradients->actions()) {
        pomGradients->removeAction(item);
        if (item->parent() == pomGradients) {
            delete item;
        }
    }
    pomRenameGradient->clear();
    pomDeleteGradient->clear();
    pomOwnGradients->clear();
    const auto gradientItem = [this](QMenu* menu, const QString& name, auto handler) {
        const QString shown = ShownName(*menu, name);
        QAction* item = menu->addAction(ItemText(shown));
        item->setData(name);
        if (shown != name) {
            // The whole name, where the item shows only part of it.
            item->setStatusTip(name);
            item->setToolTip(name);
        }
        connect(item, &QAction::triggered, this, [this, name, handler] { (this->*handler)(name); });
        return item;
    };
    const auto hint = [](QAction* item, const QString& text) {
        if (item->statusTip().isEmpty()) {
            item->setStatusTip(text);
        }
    };
    const auto withStrip = [this](QAction* item, const QString& name) {
        std::vector<vantrel::ColorValue> colors;
        if (m_gradients->Colors(name, colors).ok()) {
            item->setIcon(GradientStrip(colors));
        }
        return item;
    };
    for (const QString& name : vantrel::GradientLibrary::BuiltInNames()) {
        hint(withStrip(gradientItem(pomGradients, name, &TfmMain::ApplyGradient), name),
             QStringLiteral("Replaces the colors with this gradient."));
    }
    const QStringList own = m_gradients->UserNames();
    QMenu* ownMenu = own.size() > kMostGradientsInline ? pomOwnGradients : pomGradients;
    if (!own.isEmpty()) {
        pomGradients->addSeparator();
    }
    if (ownMenu == pomOwnGradients) {
        pomGradients->addMenu(pomOwnGradients);
    }
    for (const QString& name : own) {
        hint(withStrip(gradientItem(ownMenu, name, &TfmMain::ApplyGradient), name),
             QStringLiteral("Replaces the colors with this gradient of yours."));
        gradientItem(pomRenameGradient, name, &TfmMain::RenameGradient);
        gradientItem(pomDeleteGradient, name, &TfmMain::DeleteGradient);
    }
    pomGradients->addSeparator();
    pomGradients->addAction(mitReverseColors);
    pomGradients->addAction(mitSaveGradient);
    pomRenameGradient->menuAction()->setEnabled(!own.isEmpty());
    pomDeleteGradient->menuAction()->setEnabled(!own.isEmpty());
    pomGradients->addMenu(pomRenameGradient);
    pomGradients->addMenu(pomDeleteGradient);
    pomGradients->addSeparator();
    pomGradients->addAction(mitImportPalette);
    pomGradients->addAction(mitExportPalette);
    pomGradients->addAction(mitImportCss);
}

void TfmMain::colorsReplaced() {
    // The focus leaves the buttons before they go.
    if (const QWidget* focus = focusWidget(); focus && m_colorListContent->isAncestorOf(focus)) {
        scbColorList->setFocus(Qt::OtherFocusReason);
    }
    // The buttons there are kept and recoloured: only the difference in length is made or
    // destroyed, so a new list costs no more than the buttons it really adds.
    const auto count = qsizetype(m_model.Colors().size());
    while (FColorButtons.size() > count) {
        colorRemoved(FColorButtons.size() - 1);
    }
    for (qsizetype i = 0; i < FColorButtons.size(); ++i) {
        colorChanged(i);
    }
    for (qsizetype i = FColorButtons.size(); i < count; ++i) {
        colorAdded(i);
    }
}

void TfmMain::replaceColorList(std::vector<vantrel::ColorValue> colors) {
    // A list too long for the window is refused before anything changes.
    if (const QString problem = vantrel::WindowModel::ColorCountProblem(colors.size());
        !problem.isEmpty()) {
        vantrel::MessageBox::show(problem);
        return;
    }
    const bool fades = colors.size() >= 2;
    if (!m_model.ReplaceColors(std::move(colors))) {
        return;
    }
    if (fades) {
        gListColorChange();
    } else if (m_model.Options().autoColorize) {
        // A pass would empty the pane without a word: the user is told why there is no fade.
        vantrel::MessageBox::show(
            vantrel::WindowModel::RefusalFor(vantrel::WindowModel::ColorizeCheck::TooFewColors));
    }
}

void TfmMain::ApplyGradient(const QString& name) {
    std::vector<vantrel::ColorValue> colors;
    if (const vantrel::Outcome outcome = m_gradients->Colors(name, colors); !outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    replaceColorList(std::move(colors));
}

void TfmMain::mitReverseColorsClick() {
    std::vector<vantrel::ColorValue> colors = m_model.Colors();
    std::reverse(colors.begin(), colors.end());
    replaceColorList(std::move(colors));
}

void TfmMain::mitSaveGradientClick() {
    if (m_model.Colors().size() < 2) {
        vantrel::MessageBox::show(QStringLiteral("At least two colors are needed for a gradient"));
        return;
    }
    QString name;
    // Asked again until the name is one a gradient may have, or the user cancels.
    for (;;) {
        const std::optional<QString> answer =
            m_dialogs->AskText(QStringLiteral("Save Colors as Gradient"),
                               QStringLiteral("&Name of the gradient:"), name);
        if (!answer) {
            return;
        }
        name = *answer;
        if (const QString problem = vantrel::GradientLibrary::NameProblem(name);
            !problem.isEmpty()) {
            vantrel::MessageBox::show(problem);
            continue;
        }
        if (m_gradients->UserGradientExists(name) &&
            !m_dialogs->Confirm(
                QStringLiteral("There is a gradient called \"%1\" already. Replace it?")
                    .arg(name))) {
            continue;
        }
        break;
    }
    if (const vantrel::Outcome outcome = m_gradients->Save(name, m_model.Colors()); !outcome.ok()) {
        showFailure(outcome);
        return;
    }
    stbMain->setPanelText(QStringLiteral("Gradient \"%1\" saved.").arg(name));
}

void TfmMain::RenameGradient(const QString& name) {
    QString newName = name;
    // Asked again, with what was typed, until the name is one a gradient may have, or the user
    // cancels; as Save does.
    for (;;) {
        const std::optional<QString> answer =
            m_dialogs->AskText(QStringLiteral("Rename Gradient"),
                               QStringLiteral("&New name of \"%1\":").arg(ItemText(name)), newName);
        if (!answer || *answer == name) {
            return;
        }
        newName = *answer;
        if (const QString problem = vantrel::GradientLibrary::NameProblem(newName);
            !problem.isEmpty()) {
            vantrel::MessageBox::show(problem);
            continue;
        }
        // Another gradient of that name would go; the same one in other letters would not.
        if (QString::compare(newName, name, Qt::CaseInsensitive) != 0 &&
            m_gradients->UserGradientExists(newName) &&
            !m_dialogs->Confirm(
                QStringLiteral("There is a gradient called \"%1\" already. Replace it?")
                    .arg(newName))) {
            continue;
        }
        break;
    }
    if (const vantrel::Outcome outcome = m_gradients->Rename(name, newName); !outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    stbMain->setPanelText(QStringLiteral("Gradient \"%1\" renamed.").arg(newName));
}

void TfmMain::DeleteGradient(const QString& name) {
    if (!m_dialogs->Confirm(QStringLiteral("Delete the gradient \"%1\"?").arg(name))) {
        return;
    }
    if (const vantrel::Outcome outcome = m_gradients->Delete(name); !outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    stbMain->setPanelText(QStringLiteral("Gradient \"%1\" deleted.").arg(name));
}

void TfmMain::mitImportPaletteClick() {
    const QString path =
        m_dialogs->OpenFileName(QStringLiteral("Import Palette"), proposedFile({}), kPaletteFilter);
    if (path.isEmpty()) {
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    std::string bytes;
    if (const vantrel::Outcome read =
            vantrel::ReadFileBytes(*m_files, path, vantrel::kMostPaletteBytes, bytes);
        !read.ok()) {
        vantrel::MessageBox::show(read.message());
        return;
    }
    vantrel::ColorListResult palette = vantrel::ReadGimpPalette(bytes);
    if (!palette.Ok()) {
        vantrel::MessageBox::show(QStringLiteral("\"%1\" could not be imported: %2")
                                      .arg(path, QString::fromStdString(palette.error)));
        return;
    }
    replaceColorList(std::move(palette.colors));
}

void TfmMain::mitExportPaletteClick() {
    if (m_model.Colors().empty()) {
        vantrel::MessageBox::show(QStringLiteral("There are no colors to export."));
        return;
    }
    const QString proposed = proposedFile(QStringLiteral("Vantrel.gpl"));
    const QString path =
        m_dialogs->SaveFileName(QStringLiteral("Export Palette"), proposed, kPaletteFilter);
    if (path.isEmpty()) {
        return;
    }
    const QFileInfo file(path);
    m_lastFolder = file.absolutePath();
    const std::string palette =
        vantrel::WriteGimpPalette(m_model.Colors(), file.completeBaseName().toStdString());
    if (const vantrel::Outcome outcome = vantrel::WriteWholeFile(
            *m_files, path, QByteArrayView(palette.data(), qsizetype(palette.size())));
        !outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    stbMain->setPanelText(QStringLiteral("Palette exported to \"%1\".").arg(path));
}

void TfmMain::mitImportCssClick() {
    const std::optional<QString> text =
        m_dialogs->AskText(QStringLiteral("Import CSS Gradient"),
                           QStringLiteral("&Paste a CSS linear-gradient(...):"), {}, true);
    if (!text || text->trimmed().isEmpty()) {
        return;
    }
    vantrel::ColorListResult stops = vantrel::ReadCssGradient(text->toStdString());
    if (!stops.Ok()) {
        vantrel::MessageBox::show(QString::fromStdString(stops.error));
        return;
    }
    replaceColorList(std::move(stops.colors));
}
