// The parent-article chooser: one row per candidate article, chosen by a double-click or Enter.

#include "articles/frmSelecionaArtigo.h"

#include "core/Mod_Tools_Grelhas.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QGroupBox>

// Form_Load empties the choice and fills the grid with one row per parent left in rsPai, looking
// each name up in ARTIGOS. Activating a row stores its code in sArtigoSel and unloads the window;
// the exit button clears the code and unloads. ArticleCheck reads sArtigoSel after showModal
// returns, so an empty code has to go on meaning that nothing was chosen.
frmSelecionaArtigo::frmSelecionaArtigo(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSelecionaArtigo"));
    setWindowTitle(QStringLiteral("Selecionar Artigo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void frmSelecionaArtigo::criaControlos()
{
    setWorkingLook(Look::Font);
    setDesignSize(6270, 4140);
    setFixedSize(Twips::toPixels(6270, 4140));

    const ControlBuilder janela(this);
    GroupBox1 = janela.frame(QStringLiteral("GroupBox1"), QString(), {90, 30, 6090, 3450});
    Ultimas =
        janela.inside(GroupBox1).add<DataGrid>(QStringLiteral("Ultimas"), {90, 180, 5910, 3180});
    Ultimas->hide();

    btSair = janela.btSair({4845, 3570, 1335, 435});
    // A list: Esc leaves it without a choice, as "&Sair" does.
    EscapeRules::install(this, Ultimas, {btSair});

    liga(Ultimas, &DataGrid::rowActivated, QStringLiteral("Ultimas_RowActivate"),
         &frmSelecionaArtigo::Ultimas_RowActivate);
    liga(btSair, &PushButton::clicked, QStringLiteral("btSair_Click"),
         &frmSelecionaArtigo::btSair_Click);
}

void frmSelecionaArtigo::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    centreOnScreen();
    // Cleared before anything can be picked, so a window closed from its title bar also leaves an
    // empty code.
    sArtigoSel.clear();
    CarregaArtigos();
}

void frmSelecionaArtigo::Act_Ultimas()
{
    Mod_Tools::EstiloUltimas(*Ultimas);
    // The grid keeps the values it is given: no recordset is bound to it.
    Ultimas->setDataMode(DataGrid::DataMode::Values);
}

// Rebuilds the two columns from a small table. The keys "Artigo" and "Nome" are the ones
// CarregaArtigos writes by and, for "Artigo", Ultimas_RowActivate reads by, so they must change
// together.
void frmSelecionaArtigo::Act_Ultimas_Campos()
{
    Ultimas->clearColumns();
    const struct
    {
        const char *chave;
        QString titulo;
        double largura;
        int comprimento;
    } colunas[] = {{"Artigo", QStringLiteral("Artigo"), 1400, 10},
                   {"Nome", QStringLiteral("Nome."), 4200, 80}};
    for (const auto &c : colunas) {
        GridColumn &coluna = Ultimas->addColumn(QLatin1String(c.chave));
        coluna.setCaption(c.titulo);
        coluna.setType(FieldType::Text);
        coluna.setWidth(c.largura);
        coluna.setEditLength(c.comprimento);
        coluna.setReadOnly(true);
        coluna.setFocusable(true);
    }
    // Marks the column as codes, which the grid must not show cut.
    Ultimas->column(QStringLiteral("Artigo")).setHoldsCodes(true);
}

// Reads rsPai from its current row and leaves it at its end, so a second call with the same
// recordset would add no rows unless it is moved back first. A null rsPai gives an empty grid.
void frmSelecionaArtigo::CarregaArtigos()
{
    Act_Ultimas();
    Act_Ultimas_Campos();
    Ultimas->setRowCount(0);
    if (rsPai) {
        // Checked only when there are candidates to look up, since bd is used nowhere else in this
        // window.
        if (!bd)
            throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
        for (; !rsPai->Eof(); rsPai->MoveNext()) {
            const QString pai = Mod_Tools::ValorTexto(rsPai->value(QStringLiteral("ArtigoPai")));
            // A parent need not be an article: it is listed, without a name, all the same.
            RecordsetPtr artigo = bd->AbreRecordset(
                QStringLiteral("SELECT NOME FROM ARTIGOS WHERE CODIGO = ?"), {pai});
            // The name is read only if the query returned a row; otherwise it stays empty and the
            // code is still listed.
            const QString nome =
                artigo->RecordCount() > 0 ? Mod_Tools::ValorTexto(artigo->value(0)) : QString();
            // The count before adding is the new row's index, as setValue counts from 0: with 2
            // rows present, the new one is row 2.
            const int linha = Ultimas->rowCount();
            Ultimas->addRows(1);
            Ultimas->setValue(linha, QStringLiteral("Artigo"), pai);
            Ultimas->setValue(linha, QStringLiteral("Nome"), nome);
        }
    }
    Ultimas->show();
}

void frmSelecionaArtigo::Ultimas_RowActivate(int Row)
{
    // Row counts from 1 and value() from 0, so activating the first row reads row 0. The code is
    // stored before Unload because the opener reads it once the window has closed.
    sArtigoSel = Mod_Tools::ValorTexto(Ultimas->value(Row - 1, QStringLiteral("Artigo")));
    Unload();
}

void frmSelecionaArtigo::btSair_Click()
{
    sArtigoSel.clear();
    Unload();
}
