#pragma once
// Rewrites the keys of one section of a settings file (INI text, read through QSettings) and
// puts the new file in place whole or not at all. Every other line is kept as it is; the new
// text is written beside the old file with mode 0600, read back, and renamed over the old one
// only when it reads back as given. A file that cannot be rewritten so is left untouched, and
// reason() says why.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class SettingsFileWriter
{
public:
    SettingsFileWriter(QString path, QString section);

    // The value the key gets; a key set to no value is taken out of the file.
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

    // False, with reason(), when the file was left as it was.
    bool write();
    QString reason() const { return m_reason; }

private:
    struct Key
    {
        QString name;
        std::optional<QString> value;
    };

    bool fail(const QString &reason);
    // The old text with every line of the section's keys taken out and their new lines put in.
    std::optional<QByteArray> newText(const QByteArray &old);
    QByteArray keyLines(const QByteArray &eol) const;
    // Whether the file at path gives back every key as it is meant to be.
    bool readsBack(const QString &path);

    QString m_path;
    QString m_section;
    QList<Key> m_keys;
    QString m_reason;
};
