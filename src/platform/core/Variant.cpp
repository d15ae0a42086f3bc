/*
 * Reads a value held in a std::variant back by exact kind, as text or as a type code, and compares
 * and hashes it. Equality looks at the kind before the value, and the hash mixes the kind in. The
 * two must change together, since a hash table needs equal keys to have equal hashes.
 */
#include "Variant.h"

#include "Text.h"

#include <QHash>

#include <functional>

Variant::Variant(std::optional<FolderItem> item)
{
    if (item)
        value_ = std::move(*item);
}

namespace {

template <class T, class V>
std::optional<T> Get(const V& value)
{
    // get_if gives null for another kind instead of throwing, so Double() on a variant holding
    // integer 3 returns nothing, not 3.0.
    if (const T* held = std::get_if<T>(&value))
        return *held;
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> Variant::Integer() const { return Get<std::int32_t>(value_); }
std::optional<double> Variant::Double() const { return Get<double>(value_); }
std::optional<bool> Variant::Boolean() const { return Get<bool>(value_); }
std::optional<Date> Variant::DateValue() const { return Get<Date>(value_); }
std::optional<Color> Variant::ColorValue() const { return Get<Color>(value_); }
std::optional<FolderItem> Variant::FolderItemValue() const { return Get<FolderItem>(value_); }

// A FolderItem is an alternative of its own, so it gives null here although VarType reports 9 for
// it.
ObjectRef Variant::ObjectValue() const
{
    if (const ObjectRef* held = std::get_if<ObjectRef>(&value_))
        return *held;
    return nullptr;
}

QString Variant::ToText() const
{
    struct {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(std::int32_t v) const { return QString::number(v); }
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
        QString operator()(double v) const { return QString::number(v, 'g', 15); }
        QString operator()(bool v) const { return v ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const Date& v) const { return v.ToText(); }
        QString operator()(Color v) const { return u'#' + QString::number(v.ToRGB(), 16).toUpper(); }
        QString operator()(const FolderItem& v) const { return v.AbsolutePath(); }
        QString operator()(const ObjectRef&) const { return {}; }
    } toText;
    return std::visit(toText, value_);
}

int Variant::VarType() const
{
    // Indexed by the alternative's position in value_, so the table must keep that order: a Color
    // is at index 6 and gives 16.
    static constexpr int codes[] = {0, 2, 5, 11, 8, 7, 16, 9, 9};
    return codes[value_.index()];
}

bool operator==(const Variant& a, const Variant& b)
{
    // Integer 1 and double 1.0 differ here; past this check both sides hold one kind, which
    // std::get below relies on.
    if (a.value_.index() != b.value_.index())
        return false;
    if (a.IsString())
        return TextEquals(std::get<QString>(a.value_), std::get<QString>(b.value_));
    return a.value_ == b.value_;
}

namespace {

// Equal numbers hash alike, 0.0 and -0.0 included.
std::size_t NumberHash(double value) { return std::hash<double>{}(value == 0.0 ? 0.0 : value); }

// Texts that compare equal ignoring case have one key.
std::size_t TextHash(const QString& text) { return qHash(TextKey(text)); }

} // namespace

std::size_t Variant::Hash() const
{
    struct {
        std::size_t operator()(std::monostate) const { return 0; }
        std::size_t operator()(std::int32_t v) const { return std::hash<std::int32_t>{}(v); }
        std::size_t operator()(double v) const { return NumberHash(v); }
        std::size_t operator()(bool v) const { return v ? 1 : 0; }
        std::size_t operator()(const QString& v) const { return TextHash(v); }
        std::size_t operator()(const Date& v) const { return NumberHash(v.SecondsSinceEpoch()); }
        std::size_t operator()(Color v) const { return v.ToRGB(); }
        std::size_t operator()(const FolderItem& v) const { return qHash(v.AbsolutePath()); }
        std::size_t operator()(const ObjectRef& v) const { return std::hash<ObjectRef>{}(v); }
    } hash;
    // The kind's index goes in from bit 24 up: true gives 1 ^ (3 << 24) = 50331649, while nil
    // stays 0.
    return std::visit(hash, value_) ^ (value_.index() << 24);
}
