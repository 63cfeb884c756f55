// The opening FONT tag with its optional attributes, and the matching closing tag.
#include "FadeEngine.h"

namespace vantrel {

namespace {
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}
}  // namespace

TInfoHTML BuildInfoHTML(const FadeOptions& options) {
    TInfoHTML info;
    if (options.includeName) {
        // The face is quoted whatever the quote flag says: names may contain blanks.
        info.FaceValue = Quoted(options.fontName);
        ++info.TagAttrCount;
    }
    if (options.includeSize) {
        info.SizeValue = options.quote ? Quoted(options.sizeText) : options.sizeText;
        ++info.TagAttrCount;
    }
    return info;
}

std::string OpeningTag(const TInfoHTML& info) {
    // A face value is never empty once included (at least the quotes), while a size value
    // may be; so the count, not the text, tells whether the size is there.
    const bool hasName = !info.FaceValue.empty();
    const bool hasSize = info.TagAttrCount > (hasName ? 1 : 0);
    if (hasName && hasSize) {
        return "<FONT FACE=" + info.FaceValue + " SIZE=" + info.SizeValue + ">";
    }
    if (hasName) {
        return "<FONT FACE=" + info.FaceValue + ">";
    }
    if (hasSize) {
        return "<FONT SIZE=" + info.SizeValue + ">";
    }
    return {};
}

std::string ClosingTag(const TInfoHTML& info) {
    return info.TagAttrCount != 0 ? "</FONT>" : std::string();
}

}  // namespace vantrel
