#pragma once
// The check of an article code typed in a line of the attendance windows: the code is resolved
// through its equivalent codes (the operator chooses among several parent articles), the article
// it lands on is read, and the line is priced at the customer's last sale price of that article.

#include "platform/data/Recordset.h"
#include "platform/values/Currency.h"

#include <QString>

#include <functional>

class AcessoDados;
class QWidget;
class cl_Artigos;
class cl_NewArtigos;

class ArticleCheck
{
public:
    // The resolver and the reader the window keeps; each gets the database object before use.
    ArticleCheck(cl_NewArtigos &resolver, cl_Artigos &reader)
        : m_resolver(resolver), m_reader(reader)
    {
    }

    struct Result
    {
        // The article was found: the line takes it.
        bool accepted = false;
        // The code the line stands for: the article's own code for an equivalent code.
        QString code;
        // Its ARTIGOS row (Nome, UltPrCom).
        RecordsetPtr article;
        // The customer's last sale price of the article; 0 when it was never sold to him.
        Currency price;
    };

    // Checks the code typed for customer. Refused ("Artigo não existente!") when it names no
    // article, also when the chooser was closed without a choice; refused without a further box
    // when the article could not be read (the reader showed why). chooserClosed runs as the
    // chooser, shown modal over owner, closes.
    Result check(AcessoDados *bd, const QString &typed, const QString &customer, QWidget *owner,
                 const std::function<void()> &chooserClosed = {});

    // PRUNIT of the customer's newest sale line of the article (by document date, then number);
    // 0 when there is none. Database errors reach the caller.
    static Currency lastSalePrice(AcessoDados &bd, const QString &customer, const QString &article);

private:
    // The code the typed text stands for; empty when the operator chose none.
    QString resolve(AcessoDados *bd, const QString &typed, QWidget *owner,
                    const std::function<void()> &chooserClosed);

    cl_NewArtigos &m_resolver;
    cl_Artigos &m_reader;
};
