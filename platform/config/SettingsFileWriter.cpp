// Rewrites one section of a settings file, keeping every other line, and replaces the file whole.

#include "platform/config/SettingsFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNewline(char c)
{
    return c == '\n' || c == '\r';
}

// One line of the text as QSettings reads it: a line goes on over a newline inside quotes or
// right after a backslash, and a semicolon outside quotes starts a comment that runs to the end
// of the line. [start, end) holds the line without leading blanks and without its comment.
struct Line
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;  // the '=' that ends the key, or -1
    bool openQuote = false; // a quote that no other closes: the line runs to the end of the text
};

QList<Line> linesOf(const QByteArray &data, qsizetype from)
{
    QList<Line> lines;
    const qsizetype n = data.size();
    qsizetype pos = from;
    while (pos < n) {
        Line line;
        line.start = pos;
        while (line.start < n && isSpace(data[line.start]))
            ++line.start;
        bool inQuotes = false;
        qsizetype i = line.start;
        while (i < n) {
            const char c = data[i++];
            if (c == '=') {
                if (!inQuotes && line.equals < 0)
                    line.equals = i - 1;
            } else if (isNewline(c)) {
                if (!inQuotes) {
                    --i;
                    break;
                }
            } else if (c == '\\') {
                // The escaped character, a line break (of one or two characters) included.
                if (i < n) {
                    const char escaped = data[i++];
                    if (i < n && isNewline(escaped) && isNewline(data[i]) && data[i] != escaped)
                        ++i;
                }
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == ';') {
                if (i == line.start + 1) {
                    while (i < n && !isNewline(data[i]))
                        ++i;
                    while (i < n && isSpace(data[i]))
                        ++i;
                    line.start = i;
                } else if (!inQuotes) {
                    --i;
                    break;
                }
            }
        }
        line.end = i;
        line.openQuote = inQuotes;
        pos = i;
        if (line.end > line.start)
            lines.append(line);
    }
    return lines;
}

// A section or key name as QSettings reads it: "%XX" and "%UXXXX" are characters, a backslash
// is the separator of a key path ("/").
QString nameOf(const QByteArray &text)
{
    QString name;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char c = text[i];
        if (c == '\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c != '%' || i == n - 1) {
            name += QChar(uchar(c));
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == 'U';
        const qsizetype first = i + 1 + (wide ? 1 : 0);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const int code = first + digits <= n ? text.mid(first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

// The start of the line after the one that holds pos, or the end of the text.
qsizetype nextLine(const QByteArray &data, qsizetype pos)
{
    const qsizetype n = data.size();
    while (pos < n && !isNewline(data[pos]))
        ++pos;
    if (pos < n)
        pos += (data[pos] == '\r' && pos + 1 < n && data[pos + 1] == '\n') ? 2 : 1;
    return pos;
}

// What taking a line out of the text removes: the whole line when nothing else is on it;
// otherwise the key and its value only (a comment after them stays).
std::pair<qsizetype, qsizetype> lineToCut(const QByteArray &data, const Line &line, qsizetype from)
{
    const qsizetype n = data.size();
    qsizetype begin = line.start;
    while (begin > from && (data[begin - 1] == ' ' || data[begin - 1] == '\t'))
        --begin;
    qsizetype after = line.end;
    while (after < n && (data[after] == ' ' || data[after] == '\t'))
        ++after;
    if ((begin == from || isNewline(data[begin - 1])) && (after == n || isNewline(data[after])))
        return {begin, nextLine(data, line.end)};
    return {line.start, line.end};
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A value as QSettings reads it back unchanged: quoted when blanks at either end, a comma (a
// list) or a semicolon (a comment) would change it; backslashes and quotes escaped; control
// characters, byte-order marks and unpaired surrogates written as \x escapes, which QSettings
// reads whatever follows (a hex digit after one is escaped too, so that it is not read into it);
// a leading '@' doubled, as QSettings keeps "@..." for values of other types.
QByteArray valueText(const QString &value)
{
    const QString v = value.startsWith(u'@') ? u'@' + value : value;
    QByteArray text;
    bool quoted = !v.isEmpty() && (v.front() == u' ' || v.front() == u'\t' || v.back() == u' ' ||
                                   v.back() == u'\t');
    bool afterHexEscape = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (afterHexEscape && isHexDigit(c)) {
            text += "\\x" + QByteArray::number(int(c), 16);
            continue;
        }
        afterHexEscape = false;
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < v.size() && v[i + 1].isLowSurrogate();
        if (c == u'"' || c == u'\\') {
            text += '\\';
            text += char(c);
        } else if (c < 0x20 || c == 0x7f || c == 0xfeff || c == 0xfffe || c == 0xffff ||
                   (QChar::isSurrogate(c) && !pair)) {
            text += "\\x" + QByteArray::number(int(c), 16);
            afterHexEscape = true;
        } else {
            quoted = quoted || c == u',' || c == u';' || c == u'=';
            text += QStringView(v).mid(i, pair ? 2 : 1).toUtf8();
            i += pair ? 1 : 0;
        }
    }
    return quoted ? '"' + text + '"' : text;
}

} // namespace

SettingsFileWriter::SettingsFileWriter(QString path, QString section)
    : m_path(std::move(path)), m_section(std::move(section))
{
}

void SettingsFileWriter::setValue(const QString &key, const QString &value)
{
    m_keys.append({key, value});
}

void SettingsFileWriter::remove(const QString &key)
{
    m_keys.append({key, std::nullopt});
}

bool SettingsFileWriter::fail(const QString &reason)
{
    m_reason = reason;
    return false;
}

QByteArray SettingsFileWriter::keyLines(const QByteArray &eol) const
{
    QByteArray lines;
    for (const Key &key : m_keys)
        if (key.value)
            lines += key.name.toUtf8() + '=' + valueText(*key.value) + eol;
    return lines;
}

std::optional<QByteArray> SettingsFileWriter::newText(const QByteArray &old)
{
    // QSettings skips a byte-order mark at the start; the new file goes without one.
    const qsizetype from = old.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const qsizetype n = old.size();
    QList<std::pair<qsizetype, qsizetype>> cut;
    qsizetype insertAt = -1;
    QString section;
    for (const Line &line : linesOf(old, from)) {
        const QByteArray text = old.mid(line.start, line.end - line.start);
        const int number = int(old.left(line.start).count('\n')) + 1;
        if (line.openQuote) {
            fail(QStringLiteral("a linha %1 do ficheiro existente abre aspas que não fecham")
                     .arg(number));
            return std::nullopt;
        }
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            if (close < 0) {
                fail(QStringLiteral("a linha %1 do ficheiro existente abre uma secção sem a "
                                    "fechar (falta o ])")
                         .arg(number));
                return std::nullopt;
            }
            const QByteArray name = text.mid(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1));
            else
                section = nameOf(name);
            if (insertAt < 0 && section == m_section)
                insertAt = nextLine(old, line.end);
            continue;
        }
        if (line.equals < 0) {
            fail(QStringLiteral("a linha %1 do ficheiro existente não é uma secção ([Nome]), um "
                                "valor (Chave=valor) nem um comentário (; texto)")
                     .arg(number));
            return std::nullopt;
        }
        // A key of the section, however it is written (a top-level "Section\Key" too), goes:
        // the file gets each key once, with its new value.
        const QString key = nameOf(old.mid(line.start, line.equals - line.start).trimmed());
        const QString path = section.isEmpty() ? key : section + u'/' + key;
        const bool ours = std::any_of(m_keys.cbegin(), m_keys.cend(), [&](const Key &k) {
            return path == m_section + u'/' + k.name;
        });
        if (!ours)
            continue;
        cut.append(lineToCut(old, line, from));
    }

    // New lines end as the file's own do.
    const QByteArray eol = old.contains("\r\n") ? "\r\n" : "\n";
    QByteArray lines = keyLines(eol);
    if (insertAt < 0) {
        insertAt = n;
        QByteArray header = '[' + m_section.toUtf8() + ']' + eol;
        if (n > from)
            header.prepend(isNewline(old[n - 1]) ? eol : eol + eol);
        lines.prepend(header);
    } else if (insertAt == n && !isNewline(old[n - 1])) {
        lines.prepend(eol);
    }
    QByteArray text;
    qsizetype pos = from;
    bool inserted = false;
    const auto insertBefore = [&](qsizetype at) {
        if (!inserted && insertAt <= at) {
            text += old.mid(pos, insertAt - pos) + lines;
            pos = insertAt;
            inserted = true;
        }
    };
    for (const auto &[begin, end] : cut) {
        insertBefore(begin);
        text += old.mid(pos, begin - pos);
        pos = end;
    }
    insertBefore(n);
    text += old.mid(pos);
    return text;
}

bool SettingsFileWriter::readsBack(const QString &path)
{
    // A file name QSettings has never seen: it parses the text instead of answering from what it
    // kept of an earlier read.
    QSettings settings(path, QSettings::IniFormat);
    settings.allKeys();
    if (settings.status() != QSettings::NoError)
        return fail(QStringLiteral("o novo ficheiro não seria lido sem erros"));
    for (const Key &key : m_keys) {
        const QString name = m_section + u'/' + key.name;
        const QVariant read = settings.value(name);
        const bool same = key.value ? read.typeId() == QMetaType::QString && read == *key.value
                                    : !settings.contains(name);
        if (!same)
            return fail(
                QStringLiteral("o valor de %1 não seria lido tal como foi dado").arg(key.name));
    }
    return true;
}

bool SettingsFileWriter::write()
{
    m_reason.clear();
    const QFileInfo info(m_path);
    const QString destination = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("a pasta %1 não existe").arg(folder));

    QByteArray old;
    if (info.exists()) {
        QFile file(destination);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("o ficheiro existente não pode ser lido"));
        old = file.readAll();
    }
    const std::optional<QByteArray> text = newText(old);
    if (!text)
        return false;

    // Written to a file created 0600 beside the old one, whatever the umask, so that a password
    // is never in a file others can read; read back; and renamed over the old file, so that a
    // failure at any step leaves the old file whole.
    QTemporaryFile temporary(folder + QLatin1String("/.") + info.fileName() +
                             QLatin1String(".XXXXXX"));
    if (!temporary.open())
        return fail(QStringLiteral("não é possível criar um ficheiro na pasta %1").arg(folder));
    if (::fchmod(temporary.handle(), S_IRUSR | S_IWUSR) != 0 ||
        temporary.write(*text) != text->size() || !temporary.flush() ||
        ::fsync(temporary.handle()) != 0)
        return fail(QStringLiteral("falta de espaço ou erro de escrita"));
    if (!readsBack(temporary.fileName()))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(destination).constData()) != 0)
        return fail(QStringLiteral("não é possível substituir o ficheiro"));
    temporary.setAutoRemove(false);
    return true;
}
