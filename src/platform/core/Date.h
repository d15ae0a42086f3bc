#pragma once

#include <QString>

#include <optional>

// A point in time, kept as seconds since 1970-01-01 00:00:00 UTC.
class Date {
public:
    Date() = default;
    explicit Date(double secondsSinceEpoch) : seconds_(secondsSinceEpoch) {}

    double SecondsSinceEpoch() const { return seconds_; }

    // ISO 8601 in UTC with a "Z", as property lists write dates: 2026-12-31T08:30:00Z.
    QString ToText() const;
    // Reads what ToText writes (and the other ISO 8601 forms Qt reads); nothing when it cannot.
    static std::optional<Date> FromText(const QString& text);

    friend bool operator==(const Date&, const Date&) = default;

private:
    double seconds_ = 0;
};
