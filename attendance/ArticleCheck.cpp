// The article check of the attendance windows and the customer's last sale price.

#include "attendance/ArticleCheck.h"

#include "articles/cl_NewArtigos.h"
#include "articles/frmSelecionaArtigo.h"
#include "core/cl_Artigos.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/ValueConversions.h"

QString ArticleCheck::resolve(AcessoDados *bd, const QString &typed, QWidget *owner,
                              const std::function<void()> &chooserClosed)
{
    m_resolver.setBd(bd);
    QString final;
    RecordsetPtr pais;
    // A code nobody has (or a failed look-up, which the resolver reported) is taken as typed:
    // the read below then finds no article.
    if (!m_resolver.ValidarArtigo(typed, final, pais))
        return typed;
    if (final != QLatin1String(cl_NewArtigos::Plural))
        return final;
    frmSelecionaArtigo chooser(owner);
    chooser.bd = bd;
    chooser.rsPai = pais;
    chooser.showModal();
    if (chooserClosed)
        chooserClosed();
    return chooser.sArtigoSel;
}

ArticleCheck::Result ArticleCheck::check(AcessoDados *bd, const QString &typed,
                                         const QString &customer, QWidget *owner,
                                         const std::function<void()> &chooserClosed)
{
    Result result;
    result.code = resolve(bd, typed, owner, chooserClosed);
    m_reader.bd = bd;
    // No choice leaves no code, which must not read an article with an empty code.
    m_reader.setsCodigo(result.code.isEmpty() ? QString::fromLatin1(cl_Artigos::CodigoInexistente)
                                              : result.code);
    result.article = m_reader.Ler();
    if (!result.article)
        return result;
    if (result.article->Eof()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo não existente!"), 2);
        return result;
    }
    result.accepted = true;
    // The price of the article the line now holds, not of the code typed: sale lines carry the
    // article's own code, so an equivalent code would nearly always give 0.
    result.price = lastSalePrice(*bd, customer, result.code);
    return result;
}

Currency ArticleCheck::lastSalePrice(AcessoDados &bd, const QString &customer,
                                     const QString &article)
{
    const RecordsetPtr rs = bd.AbreRecordset(QStringLiteral(R"(SELECT l.PRUNIT AS "PRUNIT"
FROM DOCGCCAB c
JOIN DOCGCLIN l ON l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE
    AND l.ANO = c.ANO
WHERE c.TERCEIRO = ? AND l.ARTIGO = ? AND c.NVIAS <> -1 AND c.SERIE <> '0' AND c.TPTERC = 2
    AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 2 AND l.QUANT > 0
ORDER BY c.DATA DESC, c.NNUMDOC DESC
LIMIT 1)"),
                                             {customer, article});
    return rs->Eof() ? Currency() : Mod_Tools::ValorMoeda(rs->value(0));
}
