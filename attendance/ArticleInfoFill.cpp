// The article information panel's one fill.

#include "attendance/ArticleInfoFill.h"

#include "articles/Info_Artigos.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/values/AppError.h"
#include "platform/values/Format.h"

#include <QTreeWidget>

#include <initializer_list>

namespace ArticleInfoFill {

namespace {

struct Item
{
    const char *titulo;
    QString valor;
    const char *descricao;
};

void categoria(PropertyPanel &painel, const char *titulo, std::initializer_list<Item> itens)
{
    QTreeWidgetItem *grupo = painel.addCategory(QString::fromUtf8(titulo));
    for (const Item &item : itens)
        painel.setDescription(painel.addItem(grupo, QString::fromUtf8(item.titulo), item.valor),
                              QString::fromUtf8(item.descricao));
    painel.expand(grupo);
}

} // namespace

void MostraInfoArtigo(PropertyPanel &PropertyGrid, const QString &Artigo, const QString &Cliente,
                      Categories categories)
{
    try {
        PropertyGrid.clear();
        // A new object per fill: its figures stay 0 for an article GetInfo does not find, and the
        // panel then shows those. Its margin warning is the article panel's, not this one's.
        Info_Artigos info;
        info.GetInfo(Artigo, Cliente);
        const auto preco = [](Currency valor) {
            return Format::number(valor, QStringLiteral("###,###.00"));
        };
        const auto stock = [](Currency valor) {
            return Format::number(valor, QStringLiteral("#,###"));
        };
        categoria(PropertyGrid, "Preços",
                  {{"UPV C", preco(info.Upv_Cliente()), "Último preço venda do cliente"},
                   {"PVP 1", preco(info.PVP_1()), "Preço 1 de tabela"},
                   {"PVP 2", preco(info.Pvp_2()), "Preço 2 de tabela"},
                   {"PVP 3", preco(info.Pvp_3()), "Preço 3 de tabela"},
                   {"UPC", preco(info.UPC()), "Último preço de compra"},
                   {"UPV", preco(info.Upv()), "Último preço de venda"}});
        categoria(PropertyGrid, "Stock",
                  {{"Disponível", stock(info.Stock_Disponivel()), "Stock Disponível"},
                   {"A Prazo", stock(info.Stock_Prazo()), "Stock Disponível a prazo"}});
        categoria(PropertyGrid, "Doc",
                  {{"MPV", preco(info.MenorPrecoVenda()), "Menor preço de venda"},
                   {"Documento", info.DocumentoVenda(), "Documento do preço mais baixo"}});
        if (categories == Categories::All)
            categoria(PropertyGrid, "UPOF",
                      {{"UPOF", preco(info.UPOF()), "Último preço orcamento fornecedor"}});
        // Every item's title shown whole beside its value.
        PropertyGrid.tree()->resizeColumnToContents(0);
    } catch (const AppError &) {
        // The panel is an aid beside the line: a fill that fails leaves what it showed so far
        // and the operator goes on.
    }
}

} // namespace ArticleInfoFill
