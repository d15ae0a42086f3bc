/*
 * Compiles patterns through a cache shared by the RegExMBS objects, and matches and substitutes
 * with PCRE2 on UTF-8 copies of the texts. Compile pairs a cached code with match data of the
 * object's own. Execute fills that match data and keeps the subject bytes, and Replace works from
 * both, so it follows an Execute; ReplaceAll needs only a compiled pattern and searches for
 * itself.
 */
#include "RegExMBS.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QVarLengthArray>

#include <map>
#include <utility>
#include <vector>

namespace {

struct CodeFree {
    // The shared pointer holds the code as const, but pcre2_code_free takes it non-const, hence
    // the cast.
    void operator()(const pcre2_code* code) const { pcre2_code_free(const_cast<pcre2_code*>(code)); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

PCRE2_SPTR Bytes(const QByteArray& text) { return reinterpret_cast<PCRE2_SPTR>(text.constData()); }

using SharedCode = std::shared_ptr<const pcre2_code>;

// A compiled pattern is read-only, and the listing compiles the same pattern for every row,
// so each pattern is compiled once per set of options and then shared. Null when it does
// not compile; errorCode then tells why.
SharedCode CompiledCode(const QString& text, std::uint32_t options, int& errorCode)
{
    // The listing asks for one pattern many times in a row.
    static QString lastText;
    static std::uint32_t lastOptions = 0;
    static SharedCode last;
    // Answers a repeated pattern without the UTF-8 conversion and the map lookup. Testing last
    // matters before the first success: an empty pattern with options 0 would equal the initial
    // lastText and lastOptions.
    if (last && options == lastOptions && text == lastText)
        return last;
    // Nothing is erased here, so a code lives on after the last RegExMBS using it is gone.
    static std::map<std::pair<QByteArray, std::uint32_t>, SharedCode> compiled;
    const QByteArray pattern = text.toUtf8();
    // The options belong to the key: one text with and without PCRE2_CASELESS gives two different
    // codes.
    const auto key = std::make_pair(pattern, options);
    const auto remember = [&text, options](SharedCode code) {
        lastText = text;
        lastOptions = options;
        last = code;
        return code;
    };
    if (const auto found = compiled.find(key); found != compiled.end())
        return remember(found->second);
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(Bytes(pattern), static_cast<PCRE2_SIZE>(pattern.size()), options, &errorCode,
                                     &errorOffset, nullptr);
    // A failure is not remembered, so the same bad pattern is compiled again and errorCode is
    // filled in each time.
    if (!code)
        return nullptr;
    // Matched by machine code where PCRE2 can make it, with the same answers; by the
    // interpreter where it cannot.
    (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    // JIT compilation changes the code, so it comes before the code is shared as const.
    SharedCode shared(code, CodeFree{});
    compiled.emplace(key, shared);
    return remember(shared);
}

} // namespace

// The code may be shared with other objects, but a match writes its offsets into the match data,
// so each object has its own.
struct RegExMBS::Compiled {
    SharedCode code;
    std::unique_ptr<pcre2_match_data, MatchDataFree> matchData;
};

RegExMBS::RegExMBS() = default;
RegExMBS::~RegExMBS() = default;

bool RegExMBS::Compile(const QString& pattern)
{
    // Cleared first, so that after a failed compile no earlier pattern can still match.
    // lastSubject_ stays, and Replace returns it unchanged until the next Execute.
    compiled_.reset();
    errorMessage_.clear();
    lastMatched_ = false;

    std::uint32_t options = PCRE2_UTF;
    if (CompileOptionCaseLess)
        options |= PCRE2_CASELESS;
    if (CompileOptionDotAll)
        options |= PCRE2_DOTALL;
    if (CompileOptionMultiline)
        options |= PCRE2_MULTILINE;
    if (CompileOptionUngreedy)
        options |= PCRE2_UNGREEDY;
    if (CompileOptionNoUTF8Check)
        options |= PCRE2_NO_UTF_CHECK;

    int errorCode = 0;
    SharedCode code = CompiledCode(pattern, options, errorCode);
    if (!code) {
        PCRE2_UCHAR message[256] = {};
        // A negative result means that PCRE2 gave no complete message; the bare number is reported
        // then.
        if (pcre2_get_error_message(errorCode, message, sizeof message) < 0)
            errorMessage_ = QStringLiteral("error %1").arg(errorCode);
        else
            errorMessage_ = QString::fromUtf8(reinterpret_cast<const char*>(message));
        return false;
    }
    // Sized from the pattern, one offset pair per group and one for the whole match: "(a)(b)" gets
    // three. A successful match therefore never returns 0 for lack of room.
    std::unique_ptr<pcre2_match_data, MatchDataFree> matchData(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!matchData) {
        errorMessage_ = QStringLiteral("out of memory");
        return false;
    }
    compiled_ = std::make_unique<Compiled>(Compiled{std::move(code), std::move(matchData)});
    return true;
}

bool RegExMBS::Study() { return compiled_ != nullptr; }

int RegExMBS::Execute(const QString& text, int offset)
{
    lastMatched_ = false;
    // Stored before the checks, so Replace gives back this text even when the offset is out of
    // range.
    lastSubject_ = text.toUtf8();
    // An offset equal to the size is allowed, since an empty match can still be found at the end.
    if (!compiled_ || offset < 0 || offset > text.size())
        return 0;
    // An offset inside a surrogate pair starts after it, never inside a UTF-8 sequence.
    if (offset > 0 && offset < text.size() && text[offset - 1].isHighSurrogate() && text[offset].isLowSurrogate())
        ++offset;
    // PCRE2 counts in bytes: in "é1", offset 1 becomes byte 2.
    const auto start = static_cast<PCRE2_SIZE>(text.left(offset).toUtf8().size());
    std::uint32_t options = ExecuteOptionNoUTF8Check ? PCRE2_NO_UTF_CHECK : 0;
    int result = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        result = pcre2_match(compiled_->code.get(), Bytes(lastSubject_), static_cast<PCRE2_SIZE>(lastSubject_.size()),
                             start, options, compiled_->matchData.get(), nullptr);
        // Machine code has a stack of its own, smaller than the interpreter's.
        if (result != PCRE2_ERROR_JIT_STACKLIMIT)
            break;
        options |= PCRE2_NO_JIT;
    }
    // No match and errors are both negative and become 0. A match gives the highest group set plus
    // one: for "(a)|(b)", "a" gives 2 and "b" gives 3.
    lastMatched_ = result > 0;
    return std::max(result, 0);
}

QString RegExMBS::Replace(const QString& replacement)
{
    if (!compiled_ || !lastMatched_)
        return QString::fromUtf8(lastSubject_);
    // The offsets in the match data point into lastSubject_, so exactly these bytes must be
    // passed.
    return Substitute(lastSubject_, replacement, 0, /*global=*/false, /*useLastMatch=*/true);
}

QString RegExMBS::ReplaceAll(const QString& text, const QString& replacement)
{
    if (!compiled_)
        return text;
    return Substitute(text.toUtf8(), replacement, 0, /*global=*/true, /*useLastMatch=*/false);
}

QString RegExMBS::Substitute(const QByteArray& subject, const QString& replacement, std::size_t offset, bool global,
                             bool useLastMatch)
{
    const QByteArray replacementUtf8 = replacement.toUtf8();
    // With this option a buffer that is too small still yields the length needed, so one resize is
    // enough.
    std::uint32_t options = PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    if (global)
        options |= PCRE2_SUBSTITUTE_GLOBAL;
    if (useLastMatch)
        options |= PCRE2_SUBSTITUTE_MATCHED;
    if (ExecuteOptionNoUTF8Check)
        options |= PCRE2_NO_UTF_CHECK;

    QVarLengthArray<PCRE2_UCHAR, 512> output(static_cast<qsizetype>(subject.size()) + 64);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Capacity going in, result length coming out. A 100-byte subject starts with 164 units;
        // if the result takes 300, the first call sets length to 301, with the closing zero, and
        // the second succeeds with 300.
        auto length = static_cast<PCRE2_SIZE>(output.size());
        const int result =
            pcre2_substitute(compiled_->code.get(), Bytes(subject), static_cast<PCRE2_SIZE>(subject.size()), offset,
                             options, compiled_->matchData.get(), nullptr, Bytes(replacementUtf8),
                             static_cast<PCRE2_SIZE>(replacementUtf8.size()), output.data(), &length);
        if (result >= 0)
            return QString::fromUtf8(reinterpret_cast<const char*>(output.data()), static_cast<qsizetype>(length));
        // Leaving machine code does not use up one of the two sizing attempts. The PCRE2_NO_JIT
        // test lets this happen only once, so the loop still ends.
        if (result == PCRE2_ERROR_JIT_STACKLIMIT && !(options & PCRE2_NO_JIT)) {
            options |= PCRE2_NO_JIT;
            --attempt;
            continue;
        }
        if (result != PCRE2_ERROR_NOMEMORY)
            break;
        output.resize(static_cast<qsizetype>(length));
    }
    // A replacement the engine refuses (such as "$9" for a missing group) replaces nothing.
    return QString::fromUtf8(subject);
}
