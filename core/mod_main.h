#pragma once
// Start-up of the desk and its process-wide globals: the settings-file path and the one
// database object, opened once and kept until the process ends. Also the key sender.

#include "platform/data/AcessoDados.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// The settings-file path chosen at start-up; never changed afterwards.
extern QString FicheiroConfig;
// The desk's database object; every window and class gets it from whoever creates them.
extern AcessoDados *bdGlobal;
// Row 1 of kvr_Parametros, the settings every window reads by column name.
extern RecordsetPtr rsParametros;
// Months of the lowest-sale-price look-up: row 2's Armazem, "6" when that row is missing.
extern QString MesesPesquisaPrecos;

namespace mod_main {

using CriaJanelaPrincipal = std::function<std::unique_ptr<QWidget>()>;

// The program's start: settings file, database, the two table upgrades, then the main window,
// shown. Returns the main window, or nothing when a step failed: the operator was told what
// failed and the program must end with a non-zero status.
std::unique_ptr<QWidget> Main(const QStringList &argumentos, const CriaJanelaPrincipal &criaJanela);

// The steps, in their order; each raises AppError with a message for the operator.
QString EscolheFicheiroConfig(const QStringList &argumentos, const QString &pastaPrograma);
void AbrirBaseDados();
void ActualizaNecessidades();
void ActualizaSeriesParametros();

// Sends "{TAB}" or "+{TAB}" to the focused control once the current handler has returned.
void EnviaTeclas(const QString &Teclas);

// The default settings-file name and the fallback connection file under the program's folder.
inline constexpr char NomeFicheiroConfig[] = "kvrParlatioVt.kvr";
inline constexpr char FicheiroAlternativo[] = "Catalogos/bd.sql";

} // namespace mod_main
