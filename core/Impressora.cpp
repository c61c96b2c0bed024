// The print set-up: the models of a document type from the ERP's TPDOC, and the printers.

#include "core/Impressora.h"

#include "core/Impressao.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Printers.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"

#include <algorithm>

void Impressora::EscolheImpressora(const QString &inTipoDoc, QString &out_Configuracao,
                                   qint16 &out_numeroVias)
{
    m_impressoraEscolhida = ImpressoraCorrente();
    out_Configuracao.clear();
    out_numeroVias = 0;

    Impressao janela;
    janela.Load();
    janela.cbDocs->clear();
    RecordsetPtr rs;
    try {
        rs = bd->AbreRecordset(
            QStringLiteral(
                "SELECT EMISSAO1, EMISSAO2, EMISSAO3, EMISSAO4 FROM TPDOC WHERE CODIGO = ?"),
            {inTipoDoc});
    } catch (const AppError &erro) {
        // Without the models the editor must get none, and print nothing.
        MostraErro(QStringLiteral("Na função EscolheImpressora do Impressora"), erro);
        janela.Unload();
        return;
    }
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        for (int i = 0; i < 4; ++i) {
            const QVariant modelo = rs->value(i);
            // Offered as stored; the test is on the upper-cased text, so ".rpt" counts too.
            if (modelo.isValid() && modelo.toString().toUpper().contains(QLatin1String(".RPT")))
                janela.cbDocs->addItem(modelo.toString());
        }
    }
    rs->Close();
    if (janela.cbDocs->count() > 0)
        janela.cbDocs->setListIndex(0);

    janela.showModal();

    if (janela.isLoaded() && janela.Resultado != -1) {
        out_Configuracao =
            janela.cbDocs->listIndex() >= 0 ? janela.cbDocs->currentText() : QString();
        // Digits only: an empty box is 0, and more than a whole number holds is its largest.
        const qint64 vias = janela.Text->text().left(6).toLongLong();
        out_numeroVias = qint16(std::clamp<qint64>(vias, 0, 32767));
    }
    janela.Unload();
}

QString Impressora::ImpressoraCorrente() const
{
    return Printers::currentPrinterName();
}

bool Impressora::ImpressoraMudar(QString &sNovaImpressora)
{
    if (sNovaImpressora.isEmpty() && !m_impressoraEscolhida.isEmpty())
        sNovaImpressora = m_impressoraEscolhida;
    const QStringList instaladas = Printers::installedPrinterNames();
    for (const QString &nome : instaladas) {
        if (nome == sNovaImpressora) {
            Printers::setCurrentPrinter(nome);
            Printers::setUserDefaultPrinter(nome);
            break;
        }
    }
    return true;
}
