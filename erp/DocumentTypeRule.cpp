// A document type's rule as its TPDOC row holds it.

#include "erp/DocumentTypeRule.h"

#include "platform/data/AcessoDados.h"

// Loads a document type's rule from its TPDOC row and decides from the certification class whether
// its documents count as certified. load leaves the class unset when TPDSAFT holds no value, and
// isCertified then answers true.
bool DocumentTypeRule::isCertified() const
{
    // Classes 0, 14, 21 and 99 are the documents that are not certified (internal, transport,
    // working and other); any other class, or none, is.
    if (!certificationClass)
        return true;
    const int c = *certificationClass;
    return c != 0 && c != 14 && c != 21 && c != 99;
}

std::optional<DocumentTypeRule> DocumentTypeRule::load(AcessoDados &db, const QString &code)
{
    RecordsetPtr rs = db.AbreRecordset(
        QStringLiteral(R"(SELECT CODIGO, DESCR, EMISSAO1, EMISSAO2, EMISSAO3, EMISSAO4, AREAG,
                   ENTIDADE, TPOPER, NATCONTA, TPFSTC, SINALCT, MOVSTOCK, CUSTOENT, MOVENC,
                   MOVPEND, LIQIMED, TPDSAFT
              FROM TPDOC WHERE CODIGO = ?)"),
        {code});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    DocumentTypeRule r;
    r.code = rs->value(QStringLiteral("CODIGO")).toString();
    r.description = rs->value(QStringLiteral("DESCR")).toString();
    // Each of the four columns adds one entry, empty or not, so EMISSAO3 is at index 2 even when
    // EMISSAO2 is blank.
    for (int i = 1; i <= 4; ++i)
        r.models << rs->value(QStringLiteral("EMISSAO%1").arg(i)).toString();
    // A null column reads as 0, which replaces the struct's own default, such as 4 for area.
    const auto number = [&](const char *column) {
        return rs->value(QLatin1String(column)).toInt();
    };
    r.area = number("AREAG");
    r.entity = number("ENTIDADE");
    r.operation = number("TPOPER");
    r.accounting = number("NATCONTA");
    r.kind = number("TPFSTC");
    r.sign = number("SINALCT");
    r.stock = number("MOVSTOCK");
    r.stockValue = number("CUSTOENT");
    r.orders = number("MOVENC");
    r.openItem = number("MOVPEND");
    r.settledAtOnce = number("LIQIMED") != 0;
    // Tested before conversion because toInt would turn a missing class into 0, and class 0 is not
    // certified.
    const QVariant saft = rs->value(QStringLiteral("TPDSAFT"));
    if (saft.isValid())
        r.certificationClass = saft.toInt();
    return r;
}
