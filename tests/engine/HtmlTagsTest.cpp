/*
 * Runs a table of options through BuildInfoHTML and compares the opening and closing tags made
 * from its result. With neither name nor size included both tags are empty, and the quote option
 * changes only the size value, as the face is quoted either way.
 */
#include <gtest/gtest.h>

#include "FadeEngine.h"

using namespace vantrel;

TEST(HtmlTags, OpeningAndClosingTag) {
    struct Case {
        bool name, size, quote;
        const char* font;
        const char* sizeText;
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {
        {true, true, false, "Arial", "3", "<FONT FACE=\"Arial\" SIZE=3>", "</FONT>"},
        {true, true, true, "Arial", "3", "<FONT FACE=\"Arial\" SIZE=\"3\">", "</FONT>"},
        {true, false, false, "Arial", "3", "<FONT FACE=\"Arial\">", "</FONT>"},
        {true, false, true, "Arial", "3", "<FONT FACE=\"Arial\">", "</FONT>"},
        {false, true, false, "Arial", "3", "<FONT SIZE=3>", "</FONT>"},
        {false, true, true, "Arial", "3", "<FONT SIZE=\"3\">", "</FONT>"},
        {false, false, false, "Arial", "3", "", ""},
        {false, false, true, "Arial", "3", "", ""},
        {true, true, false, "Times New Roman", "+1", "<FONT FACE=\"Times New Roman\" SIZE=+1>",
         "</FONT>"},
        {false, true, false, "Arial", "", "<FONT SIZE=>", "</FONT>"},
        {false, true, true, "Arial", "", "<FONT SIZE=\"\">", "</FONT>"},
        {true, true, false, "", "", "<FONT FACE=\"\" SIZE=>", "</FONT>"},
        {true, false, false, "a\"<b>", "", "<FONT FACE=\"a\"<b>\">", "</FONT>"},  // unescaped
    };
    for (const Case& c : cases) {
        // Rows that share an opening tag differ only in their quote flag, so this text narrows a
        // failure to at most two rows.
        SCOPED_TRACE(c.opening);
        FadeOptions options;
        options.includeName = c.name;
        options.includeSize = c.size;
        options.quote = c.quote;
        options.fontName = c.font;
        options.sizeText = c.sizeText;
        const TInfoHTML info = BuildInfoHTML(options);
        // An attribute counts when its flag is set, even if its text is empty: name and size both
        // on with empty strings still give 2.
        EXPECT_EQ(info.TagAttrCount, int(c.name) + int(c.size));
        EXPECT_EQ(OpeningTag(info), c.opening);
        EXPECT_EQ(ClosingTag(info), c.closing);
    }
}
