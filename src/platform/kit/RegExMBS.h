#pragma once

#include <QString>

#include <memory>

// A regular expression of the kit, on PCRE2 in UTF mode: compile, match, replace.
// Texts are searched as UTF-8 converted from QString, which is always valid, so the
// no-UTF-check options only skip a test that cannot fail.
class RegExMBS {
public:
    RegExMBS();
    RegExMBS(const RegExMBS&) = delete;
    RegExMBS& operator=(const RegExMBS&) = delete;
    ~RegExMBS();

    // The options, read when the pattern is compiled (Compile*) or matched (Execute*).
    bool CompileOptionCaseLess = false;
    bool CompileOptionDotAll = false;
    bool CompileOptionMultiline = false;
    bool CompileOptionUngreedy = false;
    bool CompileOptionNoUTF8Check = false;
    bool ExecuteOptionNoUTF8Check = false;

    // False when the pattern does not compile; ErrorMessage then tells why.
    bool Compile(const QString& pattern);
    // PCRE2 studies a pattern as it compiles it: True once compiled, False before.
    bool Study();
    // The number of captured groups plus one for the match found from the offset
    // (in UTF-16 units); 0 when nothing matched or nothing is compiled.
    int Execute(const QString& text, int offset);
    // The text of the last Execute with its match replaced ("$1" names a group);
    // that text unchanged when it had no match.
    QString Replace(const QString& replacement);
    // The text with every match replaced; the text unchanged when nothing is compiled.
    QString ReplaceAll(const QString& text, const QString& replacement);

    // The engine's reason of the last failed compile; empty when it compiled.
    QString ErrorMessage() const { return errorMessage_; }

private:
    struct Compiled;
    QString Substitute(const QByteArray& subject, const QString& replacement, std::size_t offset, bool global,
                       bool useLastMatch);

    std::unique_ptr<Compiled> compiled_;
    QString errorMessage_;
    QByteArray lastSubject_;
    bool lastMatched_ = false;
};
