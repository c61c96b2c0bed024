// A settings file's text values, whole even where they hold a comma.

#include "platform/config/SettingsText.h"

#include <QSettings>

QString settingsText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
