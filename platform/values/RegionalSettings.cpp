// The one current set of regional settings of the process.

#include "platform/values/RegionalSettings.h"

namespace {

RegionalSettings &currentSettings()
{
    static RegionalSettings settings;
    return settings;
}

} // namespace

QString RegionalSettings::shortDatePattern() const
{
    QString pattern = m_shortDatePattern;
    return pattern.replace(u'/', m_dateSeparator);
}

const RegionalSettings &RegionalSettings::current()
{
    return currentSettings();
}

void RegionalSettings::setCurrent(const RegionalSettings &settings)
{
    currentSettings() = settings;
}
