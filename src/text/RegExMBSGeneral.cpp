#include "RegExMBSGeneral.h"

#include "MsgBox.h"

namespace RegExMBSGeneral {

std::unique_ptr<RegExMBS> r;

namespace {

QString ReportCompileFailure(const QString& text)
{
    // The message is built before the box opens: a call made while it is open replaces r.
    const QString message = QStringLiteral("ErrorMessage: ") + QChar(13) + r->ErrorMessage();
    MsgBox(message);
    return text;
}

// Puts a new expression with the module's options in r.
void makeRegExMBS()
{
    r.reset();
    r = std::make_unique<RegExMBS>();
    r->CompileOptionCaseLess = false;
    r->CompileOptionDotAll = false;
    r->CompileOptionMultiline = true;
    r->CompileOptionUngreedy = false;
    r->CompileOptionNoUTF8Check = true;
    r->ExecuteOptionNoUTF8Check = true;
}

} // namespace

QString RegExMBS_ReplaceAll(const QString& text, const QString& pattern, const QString& replacement)
{
    makeRegExMBS();
    if (!r->Compile(pattern))
        return ReportCompileFailure(text);
    (void)r->Study();
    return r->ReplaceAll(text, replacement);
}

QString RegExMBS_Replace(const QString& text, const QString& pattern, const QString& replacement)
{
    makeRegExMBS();
    if (!r->Compile(pattern))
        return ReportCompileFailure(text);
    (void)r->Execute(text, 0);
    return r->Replace(replacement);
}

} // namespace RegExMBSGeneral
