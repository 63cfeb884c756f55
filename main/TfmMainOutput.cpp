// The HTML output: copy to the clipboard.

#include "TfmMain.h"

void TfmMain::CopyHTMLToClipboard() {}
