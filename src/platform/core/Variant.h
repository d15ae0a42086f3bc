#pragma once

#include "Color.h"
#include "Date.h"
#include "FolderItem.h"
#include "Object.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

class Dictionary;
class Collection;
class MemoryBlock;

// A value of any of the framework's kinds. Objects are held by shared reference, so two
// variants holding the same object are the same object; nil is the empty variant.
class Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(bool value) : value_(value) {}
    Variant(const char* text) : value_(QString::fromUtf8(text)) {}
    Variant(QString text) : value_(std::move(text)) {}
    Variant(Date date) : value_(date) {}
    Variant(Color color) : value_(color) {}
    Variant(FolderItem item) : value_(std::move(item)) {}
    Variant(std::optional<FolderItem> item);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> object)
    {
        if (object)
            value_ = ObjectRef(std::move(object));
    }

    bool IsNil() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsInteger() const { return std::holds_alternative<std::int32_t>(value_); }
    bool IsDouble() const { return std::holds_alternative<double>(value_); }
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsString() const { return std::holds_alternative<QString>(value_); }
    bool IsDate() const { return std::holds_alternative<Date>(value_); }
    bool IsColor() const { return std::holds_alternative<Color>(value_); }
    bool IsFolderItem() const { return std::holds_alternative<FolderItem>(value_); }
    bool IsObject() const { return std::holds_alternative<ObjectRef>(value_); }

    // The value when it is of that kind, else nothing (no conversion).
    std::optional<std::int32_t> Integer() const;
    std::optional<double> Double() const;
    std::optional<bool> Boolean() const;
    std::optional<Date> DateValue() const;
    std::optional<Color> ColorValue() const;
    std::optional<FolderItem> FolderItemValue() const;
    ObjectRef ObjectValue() const;
    // The object when it is of class T (or a subclass), else null.
    template <class T>
    std::shared_ptr<T> As() const
    {
        return std::dynamic_pointer_cast<T>(ObjectValue());
    }

    // The value as text: strings as they are, numbers in decimal, Booleans "True"/"False",
    // dates in their text form, file items as their path; nil and other objects give "".
    QString ToText() const;

    // The framework's type code: 0 nil, 2 integer, 5 double, 7 date, 8 string, 9 object,
    // 11 Boolean, 16 colour.
    int VarType() const;

    // Same kind and same value; texts ignoring case, objects by identity.
    friend bool operator==(const Variant& a, const Variant& b);
    // Equal variants hash alike.
    std::size_t Hash() const;

private:
    std::variant<std::monostate, std::int32_t, double, bool, QString, Date, Color, FolderItem, ObjectRef> value_;
};

inline int VarType(const Variant& value) { return value.VarType(); }
