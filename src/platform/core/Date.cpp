#include "Date.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

QString Date::ToText() const
{
    const auto milliseconds = static_cast<qint64>(std::floor(seconds_ * 1000.0));
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(milliseconds).toUTC();
    const bool whole = milliseconds % 1000 == 0;
    return time.toString(whole ? Qt::ISODate : Qt::ISODateWithMs);
}

std::optional<Date> Date::FromText(const QString& text)
{
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    if (time.timeSpec() == Qt::LocalTime && !text.trimmed().endsWith(u'Z'))
        time.setTimeZone(QTimeZone::utc());
    return Date(static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0);
}
