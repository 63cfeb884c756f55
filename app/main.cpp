// Vantrel: turns plain text into HTML whose characters fade from colour to colour.

#include <memory>

#include "OutOfMemoryMessages.h"
#include "TfmMain.h"
#include "VantrelApplication.h"

int main(int argc, char** argv) {
    using vantrel::VantrelApplication;
    VantrelApplication app(argc, argv);
    std::unique_ptr<TfmMain> fmMain;
    VantrelApplication::guarded([&] { fmMain = std::make_unique<TfmMain>(); },
                                QStringLiteral("There is not enough free memory to open the "
                                               "window. The settings file is left as it is."));
    if (!fmMain) {
        return 1;
    }
    VantrelApplication::guarded([&] { fmMain->show(); }, vantrel::RestoreOutOfMemory);
    const int result = app.exec();
    // The last save and the colour list are written before the window goes, where a failure
    // can still be shown.
    if (const vantrel::Outcome outcome = fmMain->WindowDestroying(); !outcome.ok()) {
        VantrelApplication::reportFailure(outcome.message());
    }
    VantrelApplication::guarded([&] { fmMain.reset(); });
    return result;
}
