// The price lines' columns, notes box, tab order, pick list and price check.

#include "customers/PriceLines.h"

#include "core/ConfirmaUtilizador.h"
#include "core/Listas.h"
#include "core/cl_Artigos.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Currency.h"

#include <QCheckBox>
#include <QGroupBox>

namespace PriceLines {

// Sets up and runs the entry of article lines: grid columns, the notes box under them, the Tab
// chain, the article pick list and the price check. addColumns must come first, because
// pickArticle finds the cells by the keys Artigo and Preco given here. The NotesBox that
// addNotesBox returns goes on to setTabOrder, which links its widgets with the grid's. The
// functions keep no state between calls; everything lives in the widgets passed in.
void addColumns(DataGrid &grid, qint16 iModo)
{
    struct Coluna
    {
        const char *chave;
        const char *titulo;
        FieldType tipo;
        double largura;
        int comprimento;
        bool oculta;
    };
    // Any iModo but 1 counts as a supplier. The name column then gives up the width the reference
    // takes, 3000 + 2500 instead of 5500, so the visible columns add up to 8800 either way.
    const bool fornecedor = iModo != 1;
    const Coluna colunas[] = {
        {"Artigo", "Artigo", FieldType::Text, 1800, 15, false},
        // Filled from the article's name, never typed: as long as the name is.
        {"Descr", "Descritivo", FieldType::Text, fornecedor ? 3000.0 : 5500.0, 0, false},
        {"Preco", "Preço", FieldType::Currency, 1500, 15, false},
        // As long as the supplier's reference is stored, so that a stored one is shown whole.
        {"Ref", "Ref.Forn.", FieldType::Text, 2500, 20, !fornecedor},
        {"Nec", "Nec", FieldType::Int16, 1500, 15, true},
        {"Obs", "Obs", FieldType::Text, 1000, 2000, true},
        {"UPC", "UPC", FieldType::Currency, 1500, 15, true},
    };
    for (const Coluna &c : colunas) {
        GridColumn &coluna = grid.addColumn(QString::fromUtf8(c.chave));
        coluna.setCaption(QString::fromUtf8(c.titulo));
        coluna.setType(c.tipo);
        coluna.setWidth(c.largura);
        coluna.setEditLength(c.comprimento);
        coluna.setHidden(c.oculta);
        if (c.tipo == FieldType::Currency)
            coluna.setFormat(QStringLiteral("## ### ###.00"));
    }
    grid.column(QStringLiteral("Artigo")).setButton(true);
    for (const char *codigos : {"Artigo", "Ref"})
        grid.column(QString::fromUtf8(codigos)).setHoldsCodes(true);
    // Filled from the article: Tab and Enter go past it.
    GridColumn &descr = grid.column(QStringLiteral("Descr"));
    descr.setReadOnly(true);
    descr.setFocusable(false);
}

NotesBox addNotesBox(const ControlBuilder &window, const NotesLayout &layout)
{
    NotesBox box;
    box.gb_Terceiros = window.frame(QStringLiteral("gb_Terceiros"),
                                    QStringLiteral("Informação adicional "), layout.box);
    // Builds inside the frame, so the check, caption and notes rectangles are measured from the
    // box and not from the window.
    const ControlBuilder info = window.inside(box.gb_Terceiros);
    box.Check1 = info.add<QCheckBox>(QStringLiteral("Check1"), layout.check);
    box.Check1->setText(QStringLiteral("Pretende criar uma necessidade"));
    info.label(QStringLiteral("Label1"), QStringLiteral("OBS"), layout.caption);
    box.cmp3 = info.field(QStringLiteral("cmp(3)"), layout.notes, QStringLiteral("Observações"));
    box.cmp3->setKind(kvr_input::Kind::MultiLine);
    box.cmp3->setMaxLength(200);
    return box;
}

void setTabOrder(DataGrid *grid, const NotesBox &notes, const QList<PushButton *> &buttons,
                 ConfirmaUtilizador *box)
{
    QList<QWidget *> ordem{grid, notes.Check1, notes.cmp3};
    for (PushButton *button : buttons)
        ordem << button;
    // box is dereferenced here, so it must exist before the order is set.
    ordem << box->campoCodigo() << box->campoSenha() << box->botaoConfirmar() << box->botaoSair();
    // Each call puts one widget right after the one before it, so the pairs must be linked from
    // first to last. With two buttons the list holds nine widgets and eight pairs are linked.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

void pickArticle(DataGrid &grid, int row, AcessoDados *bd, cl_Artigos &reader,
                 const std::function<void()> &chosen)
{
    reader.bd = bd;
    RecordsetPtr lista = reader.Lista();
    Listas listas;
    listas.bd = bd;
    const QString codigo = listas.Artigos(lista);
    // Comes before the test for an empty code, so that a cancelled pick also returns the focus to
    // the grid.
    grid.setFocus();
    if (codigo.isEmpty())
        return;
    // An empty std::function throws when called, hence the test.
    if (chosen)
        chosen();
    // The text goes into the current cell, so the line's article cell is made current first,
    // wherever the grid stood after the list and chosen.
    const int artigo = grid.columnIndex(QStringLiteral("Artigo"));
    grid.setCurrentCell(row, artigo);
    grid.setCurrentCellText(codigo);
    // Committed now rather than by a posted Tab: a keystroke posted while the list gives the
    // window back could find no focus.
    if (grid.validateOnLeave())
        grid.setCurrentCell(row, grid.columnIndex(QStringLiteral("Preco")));
}

bool refusesPrice(const QVariant &newValue)
{
    // The type decides, not the amount: a Currency of zero passes, while an empty variant or one
    // still holding text is refused.
    if (newValue.metaType() == QMetaType::fromType<Currency>())
        return false;
    Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
    return true;
}

} // namespace PriceLines
