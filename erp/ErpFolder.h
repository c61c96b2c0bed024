#pragma once
// The ERP's own folder: the report layouts (relatorios/) that printing reads by model name, and
// the folder (documentos/) where documents printed without a printer are written as PDF files.

#include <QString>

namespace ErpFolder {

QString reportsFolder(const QString &pastaErp);
QString documentsFolder(const QString &pastaErp);

// Makes the folder with its two subfolders and the layouts of a new shop's report models.
// Layouts already there are kept (a shop may have changed them). Raises AppError.
void create(const QString &pastaErp);

// The layout file of a report model. A model is a bare file name inside the reports folder: a
// name with a separator, "..", or that names no file there gives an empty path and the reason.
// Letter case is not significant, as in the document types that name the models.
QString modelFile(const QString &pastaErp, const QString &model, QString *reason);

// The text of a default layout with the given title (empty: the document type's description).
QString defaultLayout(const QString &title);

} // namespace ErpFolder
