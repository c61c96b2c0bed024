// The article's figures in a property panel.

#include "articles/ArticleInfoPanel.h"

#include "articles/Info_Artigos.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/values/Format.h"

#include <QTreeWidgetItem>

#include <functional>

namespace ArticleInfoPanel {

// Lays the figures out as a local table of categories, each row pairing its texts with a getter
// call that is put off, then walks the table once to build the panel's tree. The getters run only
// inside that walk, while info is still alive, so the rows can refer to it instead of copying it.
void fill(PropertyPanel &panel, const Info_Artigos &info)
{
    // Each value is formatted as its item is added.
    using Valor = std::function<QString()>;
    // The inner lambda copies the getter and the picture because both are parameters, gone once
    // numero returns. It takes Currency getters only, so the document's row, a text, brings its
    // own lambda.
    const auto numero = [&info](Currency (Info_Artigos::*figura)() const, const char *picture) {
        return Valor([&info, figura, picture] {
            return Format::number((info.*figura)(), QString::fromLatin1(picture));
        });
    };
    const char *Preco = "###,###.00";
    const char *Quantidade = "#,###";
    struct Item
    {
        const char *titulo;
        Valor valor;
        const char *descricao;
    };
    struct Categoria
    {
        const char *titulo;
        QList<Item> itens;
    };
    // Titles and descriptions hold accented letters and are decoded as UTF-8 below; the pictures
    // are plain ASCII.
    const Categoria categorias[] = {
        {"Preços",
         {{"UPV C", numero(&Info_Artigos::Upv_Cliente, Preco), "Último preço venda do cliente"},
          {"PVP 1", numero(&Info_Artigos::PVP_1, Preco), "Preço 1 de tabela"},
          {"PVP 2", numero(&Info_Artigos::Pvp_2, Preco), "Preço 2 de tabela"},
          {"PVP 3", numero(&Info_Artigos::Pvp_3, Preco), "Preço 3 de tabela"},
          {"UPC", numero(&Info_Artigos::UPC, Preco), "Último preço de compra"},
          {"UPV", numero(&Info_Artigos::Upv, Preco), "Último preço de venda"}}},
        {"Stock",
         {{"Disponível", numero(&Info_Artigos::Stock_Disponivel, Quantidade), "Stock Disponível"},
          {"A Prazo", numero(&Info_Artigos::Stock_Prazo, Quantidade), "Stock Disponível a prazo"}}},
        {"Doc",
         {{"MPV", numero(&Info_Artigos::MenorPrecoVenda, Preco), "Menor preço de venda"},
          {"Documento", [&info] { return info.DocumentoVenda(); },
           "Documento do preço mais baixo"}}},
        {"UPOF",
         {{"UPOF", numero(&Info_Artigos::UPOF, Preco), "Último preço orcamento fornecedor"}}},
    };
    for (const Categoria &c : categorias) {
        QTreeWidgetItem *categoria = panel.addCategory(QString::fromUtf8(c.titulo));
        for (const Item &i : c.itens) {
            // The value is worked out before addItem is entered, so a getter that throws leaves no
            // half-made row, and its category stays unexpanded.
            QTreeWidgetItem *item =
                panel.addItem(categoria, QString::fromUtf8(i.titulo), i.valor());
            panel.setDescription(item, QString::fromUtf8(i.descricao));
        }
        panel.expand(categoria);
    }
}

} // namespace ArticleInfoPanel
