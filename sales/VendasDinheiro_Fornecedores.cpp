// The sales editor's supplier price panel: the quotes of the current line's article from the
// last six months, those taken while this document is edited marked "D", and a small form to
// note a new quote or remove a listed one.

#include "sales/VendasDinheiro.h"

#include "core/Mod_Tools.h"
#include "customers/ConForn.h"
#include "customers/PriceRecords.h"
#include "erp/ErpTransaction.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Values.h"

#include <QLabel>

namespace {

// The key of the document being edited, as a quote taken now stores it and the list compares it.
struct DocumentoEditado
{
    QString Tipo;
    QString Serie;
    qint16 Ano = 0;
    QString Numero;
};

// The type and series of the same entry of the type list, the year of the document's date, and
// the number as typed.
DocumentoEditado documentoEditado(const ComboBox &tipo, const TiposDocumento &tipos,
                                  const DatePicker &data, const kvr_input &numero)
{
    return {tipo.text(), tipos[tipo.listIndex() + 1].Serie, qint16(data.value().toDate().year()),
            numero.text()};
}

// The price as the panel's field holds it: a comma before the decimals. None when it is no
// number.
std::optional<Currency> precoDigitado(const QString &texto)
{
    return Values::currency(QString(trimBlanks(texto)).replace(u',', u'.'), Values::Text::Plain);
}

} // namespace

void VendasDinheiro::ligaFornecedores()
{
    liga(btAdicionar, &QPushButton::clicked, QStringLiteral("btAdicionar_Click"),
         &VendasDinheiro::btAdicionar_Click);
    liga(btRemover, &QPushButton::clicked, QStringLiteral("btRemover_Click"),
         &VendasDinheiro::btRemover_Click);
    liga(gConFon, &DataGrid::rowChanged, QStringLiteral("gConFon_RowChange"),
         &VendasDinheiro::gConFon_RowChange);
    // Nothing is armed before the first list is read.
    btRemover->setEnabled(false);
}

void VendasDinheiro::ConsultaFonecedores_Mostra(const QString &sArtigo)
{
    const DocumentoEditado doc = documentoEditado(*Combo1, TiposDoc, *DTPicker1[0], *Campo[3]);
    oConForn->bd = mybd;
    const RecordsetPtr rs =
        oConForn->ConsultaPorArtigo_Get(sArtigo, doc.Tipo, doc.Serie, doc.Ano, doc.Numero);

    DataGrid &g = *gConFon;
    g.setDataMode(DataGrid::DataMode::Bound);
    g.setAllowAdd(false);
    g.setAllowEdit(false);
    g.setAllowDelete(false);
    g.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    g.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    g.style(QStringLiteral("Heading")).setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    g.setRecordset(rs);
    const struct
    {
        const char *chave;
        const char *titulo;
        int largura; // twips; 0 keeps the grid's own
        const char *formato;
        bool escondida;
    } colunas[] = {
        {"I", "I", 300, "", false},
        {"Id_Preco", "", 0, "", true},
        {"Cod. Fornecedor", "For.", 750, "", false},
        {"Nome Fornecedor", "Nome", 2000, "", false},
        {"Artigo", "", 0, "", true},
        {"Data", "Data", 0, "dd-mm-yyyy", false},
        {"Observações", "Observações", 0, "", false},
        {"Ref. Fornecedor", "Ref", 750, "", false},
        {"Preco", "Preço", 0, "###,###.##", false},
    };
    for (const auto &d : colunas) {
        GridColumn &c = g.column(QString::fromUtf8(d.chave));
        c.setHidden(d.escondida);
        c.setReadOnly(true);
        if (d.escondida)
            continue;
        c.setCaption(QString::fromUtf8(d.titulo));
        if (d.largura > 0)
            c.setWidth(d.largura);
        if (*d.formato)
            c.setFormat(QString::fromUtf8(d.formato));
    }
    g.column(QStringLiteral("I")).setFont(Fonts::font(QStringLiteral("Verdana"), 8, true));
    for (const char *codigos : {"Cod. Fornecedor", "Ref. Fornecedor"})
        g.column(QString::fromUtf8(codigos)).setHoldsCodes(true);
    // The notes of the current quote in full, under the rows.
    g.setPreviewPane(true, QStringLiteral("Observações"));
    g.setPreviewFont(Fonts::font(QStringLiteral("Courier New"), 10));

    lbArtigo->setText(sArtigo);
    LimpaPrecoFornecedor();
    ArmaPrecoFornecedor();
}

void VendasDinheiro::LimpaPrecoFornecedor()
{
    for (int i = 28; i <= 31; ++i)
        Campo[i]->setText(QString());
    ldNomeFornecedor->setText(QString());
}

void VendasDinheiro::ArmaPrecoFornecedor()
{
    const int r = gConFon->currentRow();
    lIdPrecoFornecedor =
        r >= 0 ? Mod_Tools::ValorLong(gConFon->value(r, QStringLiteral("Id_Preco"))) : 0;
    btRemover->setEnabled(lIdPrecoFornecedor != 0);
}

void VendasDinheiro::gConFon_RowChange(int)
{
    ArmaPrecoFornecedor();
}

void VendasDinheiro::btAdicionar_Click()
{
    if (trimBlanks(Campo[28]->text()).isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Deve indicar o fornecedor !"), 2);
        return;
    }
    // A price that does not read as a number is no price: nothing is stored at 0.
    if (trimBlanks(Campo[31]->text()).isEmpty() || !precoDigitado(Campo[31]->text())) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Deve indicar o preço !"), 2);
        return;
    }
    GravaPrecoFornecedor();
}

void VendasDinheiro::GravaPrecoFornecedor()
{
    SupplierPrice preco;
    preco.Fornecedor = Campo[28]->text();
    preco.Artigo = lbArtigo->text();
    preco.Preco = precoDigitado(Campo[31]->text()).value_or(Currency());
    preco.RefForn = Campo[29]->text();
    preco.Obs = Campo[30]->text();
    // The number as the list reads it: 0 while the field holds none, so the quote is marked
    // "D" for this document from the moment it is taken.
    const DocumentoEditado doc = documentoEditado(*Combo1, TiposDoc, *DTPicker1[0], *Campo[3]);
    preco.documento =
        SupplierPrice::Documento{doc.Tipo, Mod_Tools::ValorLong(doc.Numero), doc.Serie, doc.Ano};
    {
        ErpTransaction transacao(*mybd);
        PriceRecords(*mybd).insertSupplierPrice(preco);
        transacao.commit();
    }
    ConsultaFonecedores_Mostra(lbArtigo->text());
}

void VendasDinheiro::btRemover_Click()
{
    if (lIdPrecoFornecedor == 0)
        return;
    MessageBoxRequest pergunta;
    pergunta.text = QStringLiteral("Confirma a remoção da consulta seleccionada ?");
    pergunta.icon = MessageBoxIcon::Question;
    pergunta.buttons = {MessageBoxButton::Yes, MessageBoxButton::No};
    pergunta.defaultButton = MessageBoxButton::No;
    pergunta.escapeButton = MessageBoxButton::No;
    if (MessageBoxService::ask(pergunta) != MessageBoxButton::Yes)
        return;
    {
        ErpTransaction transacao(*mybd);
        PriceRecords(*mybd).removeSupplierPrice(lIdPrecoFornecedor);
        transacao.commit();
    }
    ConsultaFonecedores_Mostra(lbArtigo->text());
}
