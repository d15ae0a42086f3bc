/*
 * Checks regular expression replacement at two levels. The fixture's tests call the
 * RegExMBSGeneral functions, which take text, pattern and replacement at once, and collect message
 * boxes in a list so that a test can tell whether an error was reported. The last test drives a
 * RegExMBS object directly, where Compile, Execute and Replace depend on each other in that order.
 */
#include "RegExMBSGeneral.h"

#include "support/ScopedDesktop.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// "\w" also takes digits and underscores, which the menu pattern does not: ".mp3" at the end of a
// name matches here but not there.
const QString kListingPattern = QStringLiteral("\\.\\w+$");
const QString kMenuPattern = QStringLiteral("\\.[a-zA-Z]+$");

class RegularExpressions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records the text instead of showing a box, so a failing pattern does not stop the run.
        desktop.showMsgBox = [this](const QString& text) { shown.append(text); };
    }

    ScopedDesktop desktop;
    QStringList shown;
};

enum class Call { ReplaceAll, Replace };

struct ReplaceCase {
    Call call;
    const char* pattern;
    const char* replacement;
    // Read as UTF-8, like the other strings of a case, which is why names outside ASCII are
    // spelled as bytes.
    const char* text;
    const char* expected;
};

TEST_F(RegularExpressions, ExtensionsComeOffTheNames)
{
    // "x*" matches the empty string at 0, 1 and 2 of "ab", so three dashes go in around the
    // letters. "Trailing." stays whole because "\w+" needs a character after the dot. For "o" in
    // "foo.js", ReplaceAll gives "f00.js" and Replace, stopping after the first match, "f0o.js".
    const ReplaceCase cases[] = {
        {Call::ReplaceAll, "\\.\\w+$", "", "Sample.jsx", "Sample"},
        {Call::ReplaceAll, "\\.\\w+$", "", "Export.JSXBIN", "Export"},
        {Call::ReplaceAll, "\\.\\w+$", "", "a.b.js", "a.b"},
        {Call::ReplaceAll, "\\.\\w+$", "", "NoExtension", "NoExtension"},
        {Call::ReplaceAll, "\\.\\w+$", "", "", ""},
        {Call::ReplaceAll, "\\.\\w+$", "", "Trailing.", "Trailing."},
        {Call::ReplaceAll, "\\.\\w+$", "", "\xe6\x9b\xb8\xe3\x81\x8d\xe5\x87\xba\xe3\x81\x97.jsx",
         "\xe6\x9b\xb8\xe3\x81\x8d\xe5\x87\xba\xe3\x81\x97"},
        {Call::ReplaceAll, "\\.\\w+$", "", "\xf0\x9f\x93\x9c Emoji.scpt", "\xf0\x9f\x93\x9c Emoji"},
        // "$" also ends each line, so every line loses its extension.
        {Call::ReplaceAll, "\\.\\w+$", "", "one.js\ntwo.jsx", "one\ntwo"},
        {Call::ReplaceAll, "o", "0", "foo.js", "f00.js"},
        {Call::ReplaceAll, "x*", "-", "ab", "-a-b-"},
        {Call::Replace, "\\.[a-zA-Z]+$", "", "Tool.scpt", "Tool"},
        {Call::Replace, "\\.[a-zA-Z]+$", "", "Tool.JS", "Tool"},
        {Call::Replace, "\\.[a-zA-Z]+$", "", "a.b.jsx", "a.b"},
        {Call::Replace, "\\.[a-zA-Z]+$", "", "Tool", "Tool"},
        {Call::Replace, "o", "0", "foo.js", "f0o.js"},
        {Call::Replace, "(\\w+)\\.(\\w+)", "$2.$1", "name.jsx", "jsx.name"},
        // Matching is case-sensitive and greedy.
        {Call::Replace, "[a-z]+", "", "ABCdef", "ABC"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString pattern = QString::fromUtf8(c.pattern);
        const QString replacement = QString::fromUtf8(c.replacement);
        const QString result = c.call == Call::ReplaceAll
            ? RegExMBSGeneral::RegExMBS_ReplaceAll(text, pattern, replacement)
            : RegExMBSGeneral::RegExMBS_Replace(text, pattern, replacement);
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.pattern << " on " << c.text;
    }
    // A pattern that finds nothing is not an error: those cases show no message either.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(RegularExpressions, PatternThatDoesNotCompileShowsTheReasonAndKeepsTheText)
{
    EXPECT_EQ(RegExMBSGeneral::RegExMBS_ReplaceAll(QStringLiteral("Sample.jsx"), QStringLiteral("[a-z"), {}),
              "Sample.jsx");
    EXPECT_EQ(RegExMBSGeneral::RegExMBS_Replace(QStringLiteral("Tool.scpt"), QStringLiteral("(\\.js"), {}),
              "Tool.scpt");
    // One message for each failed call. The assertion ends the test on a wrong count, so the
    // indexing below stays in range.
    ASSERT_EQ(shown.size(), 2);
    for (const QString& text : shown) {
        ASSERT_TRUE(text.startsWith(QStringLiteral("ErrorMessage: \r"))) << text.toStdString();
        EXPECT_GT(text.size(), QStringLiteral("ErrorMessage: \r").size());
    }
    // The two patterns fail for different reasons, an open bracket and an open group, and the
    // messages have to reflect that.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_FALSE(RegExMBSGeneral::r->ErrorMessage().isEmpty());

    // A pattern that compiles again afterwards works as before and shows nothing.
    EXPECT_EQ(RegExMBSGeneral::RegExMBS_ReplaceAll(QStringLiteral("Sample.jsx"), kListingPattern, {}), "Sample");
    EXPECT_EQ(RegExMBSGeneral::RegExMBS_Replace(QStringLiteral("Tool.JS"), kMenuPattern, {}), "Tool");
    EXPECT_EQ(shown.size(), 2);
}

TEST(RegExMBS, ExecuteFindsTheMatchFromTheOffset)
{
    RegExMBS expression;
    // Zero also means no match, so the result alone does not tell why nothing was found.
    EXPECT_EQ(expression.Execute(QStringLiteral("abc"), 0), 0) << "nothing compiled";
    EXPECT_EQ(expression.ReplaceAll(QStringLiteral("abc"), QStringLiteral("x")), "abc");
    ASSERT_TRUE(expression.Compile(QStringLiteral("(b)")));
    EXPECT_TRUE(expression.ErrorMessage().isEmpty());
    // The search skips the "b" at index 1 and matches at index 3. The 2 is therefore not a
    // position; it equals the whole match plus the one group.
    EXPECT_EQ(expression.Execute(QStringLiteral("abcb"), 2), 2);
    // Replace works on the text and match of the last Execute, so the earlier "b" stays as it is.
    EXPECT_EQ(expression.Replace(QStringLiteral("[$1]")), "abc[b]");
    // The literal is split because "b" is a hex digit and would otherwise join the "\x9c" escape.
    // Offset 1 falls between the two UTF-16 halves of the emoji.
    EXPECT_EQ(expression.Execute(QString::fromUtf8("\xf0\x9f\x93\x9c"
                                                   "b"),
                                 1),
              2)
        << "offset inside a pair";
    EXPECT_EQ(expression.Replace(QStringLiteral("-")), QString::fromUtf8("\xf0\x9f\x93\x9c-"));
    // Offset 4 is past the end of a three-character text and counts as no match.
    EXPECT_EQ(expression.Execute(QStringLiteral("abc"), 4), 0);
    // After a failed Execute, Replace returns that call's text unchanged, not the result of the
    // earlier match.
    EXPECT_EQ(expression.Replace(QStringLiteral("x")), "abc");
}

} // namespace
