// The ERP's folder, its default layouts, and the safe look-up of a report model's file.

#include "erp/ErpFolder.h"

#include "platform/values/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The models the document types of a new shop name, with the title each prints.
const std::pair<const char *, const char *> DefaultModels[] = {
    {"Factura.rpt", "Factura"},
    {"VendaDinheiro.rpt", "Venda a Dinheiro"},
    {"Guia.rpt", ""},
    {"FolhaObra.rpt", "Folha de Obra"},
    {"NotaDebito.rpt", "Nota de Débito"},
    {"NotaCredito.rpt", ""},
    {"Orcamento.rpt", "Orçamento"},
    {"Encomenda.rpt", "Encomenda"},
    {"EncomendaFornecedor.rpt", "Encomenda a Fornecedor"},
    {"Reserva.rpt", "Reserva"},
    {"Documento.rpt", ""},
};

} // namespace

namespace ErpFolder {

// Only joins the path; create() makes the folder on disk.
QString reportsFolder(const QString &pastaErp)
{
    return QDir(pastaErp).filePath(QStringLiteral("relatorios"));
}

QString documentsFolder(const QString &pastaErp)
{
    return QDir(pastaErp).filePath(QStringLiteral("documentos"));
}

// The title replaces %1, the only placeholder; an empty one leaves "Titulo=" with no value. Each
// column's second part is a member name of DocumentosGcLin. The widths add up to 172 mm, which
// fits the 180 mm that two 15 mm margins leave on an A4 sheet, so widening a column soon needs
// another narrowed.
QString defaultLayout(const QString &title)
{
    return QStringLiteral(
               "# Modelo de impressão de documentos comerciais.\n"
               "# [Pagina]: Titulo (vazio: a descrição do tipo de documento), Fonte, Tamanho em\n"
               "# pontos, Margem em milímetros.\n"
               "# [Linhas]: colunas por ordem, título | campo da linha | largura em mm |\n"
               "# alinhamento (E esquerda, D direita).\n"
               "# [Totais]: ResumoIva=1 imprime o resumo do IVA por taxa.\n"
               "[Pagina]\n"
               "Titulo=%1\n"
               "Fonte=DejaVu Sans\n"
               "Tamanho=9\n"
               "Margem=15\n"
               "\n"
               "[Linhas]\n"
               "1=Artigo|Artigo|25|E\n"
               "2=Descrição|Descricao|62|E\n"
               "3=Qtd.|Quantidade|15|D\n"
               "4=Un.|Unidade|8|E\n"
               "5=Preço|PrecoUnitario|18|D\n"
               "6=Desc.|TaxaDesconto|13|D\n"
               "7=IVA|taxaIva|11|D\n"
               "8=Valor|Valor|20|D\n"
               "\n"
               "[Totais]\n"
               "ResumoIva=1\n")
        .arg(title);
}

// Stops at the first failure and keeps what was made until then; a second run skips those layouts
// and writes the rest.
void create(const QString &pastaErp)
{
    // mkpath also makes missing parents, the ERP folder itself included, and succeeds when the
    // folder is already there.
    for (const QString &folder : {reportsFolder(pastaErp), documentsFolder(pastaErp)})
        if (!QDir().mkpath(folder))
            throw AppError(AppError::Unspecified,
                           QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    const QDir reports(reportsFolder(pastaErp));
    for (const auto &[model, title] : DefaultModels) {
        const QString path = reports.filePath(QString::fromUtf8(model));
        if (QFileInfo::exists(path))
            continue;
        // The text reaches its final name only on commit. A write that fails halfway thus leaves
        // no partial layout, which the existence check above would keep on the next run.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(defaultLayout(QString::fromUtf8(title)).toUtf8()) < 0 || !file.commit())
            throw AppError(AppError::Unspecified,
                           QStringLiteral("Não foi possível escrever o modelo %1.").arg(path));
    }
}

// The path is built from a name found in the folder's listing, not from the model as given, so the
// result has the letter case of the file on disk. The reason is set only on refusal.
QString modelFile(const QString &pastaErp, const QString &model, QString *reason)
{
    const auto refuse = [&](const QString &why) {
        if (reason)
            *reason = why;
        return QString();
    };
    // Only a plain name: the model comes from a table any back-office user may edit, and must
    // never reach a file outside the reports folder.
    if (model.isEmpty() || model.contains(u'/') || model.contains(u'\\') ||
        model.contains(QLatin1String("..")) || model.contains(QChar(0)) || model.startsWith(u'.'))
        return refuse(
            QStringLiteral("O modelo de impressão \"%1\" não é um nome de ficheiro válido.")
                .arg(model));
    const QDir reports(reportsFolder(pastaErp));
    QString found;
    // Subfolders are not listed, so a model naming one is refused. A missing reports folder gives
    // an empty list and ends in the same "não existe" reason.
    const QStringList entries = reports.entryList(QDir::Files | QDir::Readable);
    // An exact name wins, as a case-sensitive file system can hold two names that differ only in
    // case. Otherwise the first entry that matches without case is taken: "FACTURA.RPT" finds
    // "Factura.rpt".
    if (entries.contains(model))
        found = model;
    else
        for (const QString &entry : entries)
            if (entry.compare(model, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
    if (found.isEmpty())
        return refuse(QStringLiteral("O modelo de impressão \"%1\" não existe em %2.")
                          .arg(model, reports.path()));
    return reports.filePath(found);
}

} // namespace ErpFolder
