// Vantrel: turns plain text into HTML whose characters fade from colour to colour.

#include <memory>

#include "TfmMain.h"
#include "VantrelApplication.h"

int main(int argc, char** argv) {
    VantrelApplication app(argc, argv);
    std::unique_ptr<TfmMain> fmMain;
    VantrelApplication::guarded([&] { fmMain = std::make_unique<TfmMain>(); });
    if (!fmMain) {
        return 1;
    }
    VantrelApplication::guarded([&] { fmMain->show(); });
    const int result = app.exec();
    // The last save and the colour list are written before the window goes, where a failure
    // can still be shown.
    VantrelApplication::guarded([&] { fmMain->WindowDestroying(); });
    VantrelApplication::guarded([&] { fmMain.reset(); });
    return result;
}
