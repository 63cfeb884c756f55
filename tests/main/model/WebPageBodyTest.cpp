// The FONT output's opening tag as a saved web page writes it: typed values cannot become markup,
// and a text with nothing to escape is kept byte for byte.

#include <gtest/gtest.h>

#include "FadeEngine.h"
#include "WebPageBody.h"

namespace {

using vantrel::FadeOptions;

TEST(WebPageBody, TheOpeningTagsTypedValuesCannotBecomeMarkup) {
    const std::string hostile = "1\"><img src=x onerror=alert(1)>";
    const struct Case {
        const char* label;
        FadeOptions options;
        const char* page;  // the opening tag in the page
    } cases[] = {
        {"the designed tag", {}, "<FONT FACE=\"Arial\" SIZE=\"1\">"},
        {"a relative size", {.sizeText = "+2"}, "<FONT FACE=\"Arial\" SIZE=\"+2\">"},
        {"a size that closes its quote",
         {.sizeText = hostile},
         "<FONT FACE=\"Arial\" SIZE=\"1&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">"},
        {"an unquoted size", {.quote = false, .sizeText = "-1"}, "<FONT FACE=\"Arial\" SIZE=-1>"},
        {"an unquoted size that adds an attribute",
         {.quote = false, .sizeText = "1 onmouseover=alert(1)"},
         "<FONT FACE=\"Arial\" SIZE=\"1 onmouseover=alert(1)\">"},
        {"an unquoted size that closes the tag",
         {.quote = false, .sizeText = hostile},
         "<FONT FACE=\"Arial\" SIZE=\"1&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">"},
        {"a face with a quote",
         {.fontName = "A\" onclick=\"x", .sizeText = "2"},
         "<FONT FACE=\"A&quot; onclick=&quot;x\" SIZE=\"2\">"},
        {"the size alone",
         {.includeName = false, .sizeText = hostile},
         "<FONT SIZE=\"1&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">"},
        {"no tag", {.includeName = false, .includeSize = false, .sizeText = hostile}, ""},
    };
    const QString elements = QStringLiteral("<FONT COLOR=\"#FF0000\">&lt;</FONT></FONT>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString output =
            QString::fromStdString(vantrel::OpeningTag(vantrel::BuildInfoHTML(c.options))) +
            elements;
        const std::optional<QString> page = vantrel::SafeFontPageBody(output, c.options);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(*page, QString::fromUtf8(c.page) + elements);
        EXPECT_FALSE(page->contains(u"<img"));
    }
    // Output that is not this pass's is not passed off as safe.
    EXPECT_EQ(vantrel::SafeFontPageBody(QStringLiteral("<FONT SIZE=\"7\">x"), FadeOptions{}),
              std::nullopt);
}

}  // namespace
