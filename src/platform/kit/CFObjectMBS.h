#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// A property-list value. Strings, arrays and dictionaries have classes of their own; every
// other kind (number, Boolean, date, data) is a plain CFObjectMBS.
class CFObjectMBS {
public:
    CFObjectMBS() = default;
    CFObjectMBS(const CFObjectMBS&) = delete;
    CFObjectMBS& operator=(const CFObjectMBS&) = delete;
    virtual ~CFObjectMBS() = default;
};
using CFObjectRef = std::shared_ptr<const CFObjectMBS>;

class CFStringMBS : public CFObjectMBS {
public:
    explicit CFStringMBS(QString text) : text_(std::move(text)) {}
    const QString& Str() const { return text_; }

private:
    QString text_;
};

class CFArrayMBS : public CFObjectMBS {
public:
    explicit CFArrayMBS(std::vector<CFObjectRef> items) : items_(std::move(items)) {}
    int Count() const { return static_cast<int>(items_.size()); }
    // Item 0 to Count() - 1; null outside that range.
    CFObjectRef Item(int index) const;

private:
    std::vector<CFObjectRef> items_;
};

class CFDictionaryMBS : public CFObjectMBS {
public:
    explicit CFDictionaryMBS(std::map<QString, CFObjectRef> entries) : entries_(std::move(entries)) {}
    int Count() const { return static_cast<int>(entries_.size()); }
    // The value under the key, compared exactly; null when the key is missing.
    CFObjectRef Value(const CFStringMBS& key) const;

private:
    std::map<QString, CFObjectRef> entries_;
};

// Bytes to parse as a property list.
class CFBinaryDataMBS : public CFObjectMBS {
public:
    explicit CFBinaryDataMBS(QByteArray bytes) : bytes_(std::move(bytes)) {}
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

std::shared_ptr<const CFStringMBS> NewCFStringMBS(const QString& text);
std::shared_ptr<const CFBinaryDataMBS> NewCFBinaryDataMBSStr(const QByteArray& bytes);
// The property list in the data, XML or binary; null when the data is null or no property list.
CFObjectRef NewCFObjectMBSFromXML(const std::shared_ptr<const CFBinaryDataMBS>& data);
