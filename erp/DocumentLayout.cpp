// Reading report layouts: a strict reader, so that a mistyped key is reported, not ignored.

#include "erp/DocumentLayout.h"

#include <QFile>
#include <QMap>

// The names are matched exactly, letter case included, so "taxaIva" must keep its small first
// letter. cell() in DocumentPage.cpp tests for the same names: one added here alone would be
// accepted in a layout and print an empty column. The list is built on the first call and shared
// afterwards.
const QStringList &DocumentLayout::fields()
{
    static const QStringList all = {
        QStringLiteral("NumeroDaLinha"), QStringLiteral("Artigo"),
        QStringLiteral("Descricao"),     QStringLiteral("Quantidade"),
        QStringLiteral("Unidade"),       QStringLiteral("PrecoUnitario"),
        QStringLiteral("Desconto"),      QStringLiteral("TaxaDesconto"),
        QStringLiteral("taxaIva"),       QStringLiteral("Valor"),
        QStringLiteral("Armazem")};
    return all;
}

// Reads the text line by line, with the last section header deciding how a key is understood. The
// first mistake ends the reading. A key that is not given keeps the default of DocumentLayout, and
// reason may be null.
std::optional<DocumentLayout> DocumentLayout::parse(const QString &text, QString *reason)
{
    DocumentLayout layout;
    QMap<int, LayoutColumn> columns;
    QString section;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the moment of
    // the call.
    const auto bad = [&](const QString &why) {
        if (reason)
            *reason = QStringLiteral("linha %1: %2").arg(lineNumber).arg(why);
        return std::optional<DocumentLayout>();
    };
    for (const QString &raw : text.split(u'\n')) {
        // Counted before blank lines and comments are skipped, so the number agrees with what a
        // text editor shows.
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            if (section != QLatin1String("Pagina") && section != QLatin1String("Linhas") &&
                section != QLatin1String("Totais"))
                return bad(QStringLiteral("secção desconhecida [%1]").arg(section));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Refuses a line without "=" (-1) and one with nothing before it (0). The split is at the
        // first "=", so "Titulo=A=B" gives the title "A=B".
        if (eq <= 0)
            return bad(QStringLiteral("falta \"chave=valor\""));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool ok = true;
        if (section == QLatin1String("Pagina")) {
            if (key == QLatin1String("Titulo"))
                layout.title = value;
            else if (key == QLatin1String("Fonte"))
                layout.fontFamily = value;
            else if (key == QLatin1String("Tamanho"))
                layout.pointSize = value.toInt(&ok);
            else if (key == QLatin1String("Margem"))
                layout.marginMm = value.toDouble(&ok);
            else
                return bad(QStringLiteral("chave desconhecida %1").arg(key));
            // Both numbers are checked after each key of the section. The defaults, 9 points and
            // 15 mm, are within range, so a failure comes from the key just read.
            if (!ok || layout.pointSize < SmallestPointSize || layout.pointSize > 30 ||
                layout.marginMm < 0 || layout.marginMm > 50)
                return bad(QStringLiteral("valor inválido em %1").arg(key));
        } else if (section == QLatin1String("Linhas")) {
            const int position = key.toInt(&ok);
            const QStringList parts = value.split(u'|');
            // This test must come before ok is used again for the width. "2=Artigo | Artigo | 25 |
            // E" gives position 2, 25 mm wide, aligned left; a caption cannot hold a "|".
            if (!ok || position < 1 || parts.size() != 4)
                return bad(QStringLiteral("coluna inválida (título | campo | largura | E ou D)"));
            LayoutColumn c;
            c.caption = parts[0].trimmed();
            c.field = parts[1].trimmed();
            c.widthMm = parts[2].trimmed().toDouble(&ok);
            const QString align = parts[3].trimmed();
            if (!fields().contains(c.field))
                return bad(QStringLiteral("campo desconhecido %1").arg(c.field));
            if (!ok || c.widthMm <= 0 ||
                (align != QLatin1String("E") && align != QLatin1String("D")))
                return bad(QStringLiteral("largura ou alinhamento inválido"));
            c.alignRight = align == QLatin1String("D");
            // The map sorts by position, so columns may be written in any order and with gaps: 10,
            // 20, 5 print as 5, 10, 20. A position given twice keeps the later column.
            columns.insert(position, c);
        } else if (section == QLatin1String("Totais")) {
            if (key != QLatin1String("ResumoIva") ||
                (value != QLatin1String("0") && value != QLatin1String("1")))
                return bad(QStringLiteral("chave ou valor inválido em [Totais]"));
            layout.vatSummary = value == QLatin1String("1");
        } else {
            // Reached by a key that stands before the first section header, while section is still
            // empty.
            return bad(QStringLiteral("chave fora de uma secção"));
        }
    }
    layout.columns = columns.values().toVector();
    if (layout.columns.isEmpty()) {
        lineNumber = 0;
        if (reason)
            *reason = QStringLiteral("o modelo não tem colunas de linhas");
        return std::nullopt;
    }
    return layout;
}

// An empty result means either that the file could not be opened or that parse refused its text;
// only the reason tells which.
std::optional<DocumentLayout> DocumentLayout::read(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = QStringLiteral("não pode ser lido");
        return std::nullopt;
    }
    return parse(QString::fromUtf8(file.readAll()), reason);
}
