#pragma once
// A text value of a settings file as it was written. QSettings gives an unquoted value that holds
// a comma back as a list, and a password, a path or a folder name may well hold one: the list is
// put back together.

#include <QString>

class QSettings;

QString settingsText(const QSettings &settings, const QString &key);
