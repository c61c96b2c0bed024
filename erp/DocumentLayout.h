#pragma once
// A report model's layout: a small text file of sections and keys ([Pagina], [Linhas],
// [Totais]) that says how printed documents look: title, font, margins, the line columns and
// whether the VAT summary is printed.

#include <QString>
#include <QVector>

#include <optional>

struct LayoutColumn
{
    QString caption;
    QString field; // a member of the document line: Artigo, Descricao, Quantidade, ...
    double widthMm = 20;
    bool alignRight = false;
};

struct DocumentLayout
{
    // No text of a printed document is smaller than this, in points: a layout may not ask for
    // less, and lines that do not fit their columns at the layout's size go no smaller.
    static constexpr int SmallestPointSize = 7;

    QString title; // empty: the document type's description
    QString fontFamily = QStringLiteral("DejaVu Sans");
    int pointSize = 9;
    double marginMm = 15;
    QVector<LayoutColumn> columns;
    bool vatSummary = true;

    // The fields a column may show.
    static const QStringList &fields();
    // Empty, with the reason, when the text is not a layout.
    static std::optional<DocumentLayout> parse(const QString &text, QString *reason);
    static std::optional<DocumentLayout> read(const QString &path, QString *reason);
};
