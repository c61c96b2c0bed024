#pragma once
// The desk's regional settings: separators and the short date used by number and date texts.
// One current object for the whole process, set by the desk (and by tests), never by the machine.

#include <QChar>
#include <QString>

class RegionalSettings
{
public:
    RegionalSettings() = default;

    QChar decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(QChar separator) { m_decimalSeparator = separator; }
    QChar groupSeparator() const { return m_groupSeparator; }
    void setGroupSeparator(QChar separator) { m_groupSeparator = separator; }
    QChar dateSeparator() const { return m_dateSeparator; }
    void setDateSeparator(QChar separator) { m_dateSeparator = separator; }
    QChar timeSeparator() const { return m_timeSeparator; }
    void setTimeSeparator(QChar separator) { m_timeSeparator = separator; }

    // The short date as a date picture with the date separator in place ("dd-MM-yyyy").
    QString shortDatePattern() const;
    // A date picture in which "/" stands for the date separator.
    void setShortDatePattern(const QString &pattern) { m_shortDatePattern = pattern; }

    static const RegionalSettings &current();
    static void setCurrent(const RegionalSettings &settings);

private:
    QChar m_decimalSeparator = u',';
    QChar m_groupSeparator = u'.';
    QChar m_dateSeparator = u'-';
    QChar m_timeSeparator = u':';
    QString m_shortDatePattern = QStringLiteral("dd/MM/yyyy");
};
