// The operator confirmation box shared by the windows that store records under an operator.

#include "core/ConfirmaUtilizador.h"

#include "core/cl_Utilizadores.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/ValueConversions.h"

#include <QLabel>

// Builds the box with default object names, which a host can replace through setNomes, and wires
// both buttons through EventGuard. The database is not needed yet, but setBd must have been called
// before Confirma runs.
ConfirmaUtilizador::ConfirmaUtilizador(QWidget *parent) : QGroupBox(parent)
{
    setTitle(QStringLiteral("Utilizador"));

    const ControlBuilder caixa(this);
    m_lblCodigo =
        caixa.label(QStringLiteral("lblCodigo"), QStringLiteral("Código"), {120, 300, 900, 255});
    m_codigo = caixa.field(QStringLiteral("Codigo"), {1080, 240, 1500, 315});
    // As long as an operator code: a shorter field would lock out every code of full length.
    m_codigo->setMaxLength(10);
    m_codigo->setCaption(QStringLiteral("Código"));

    m_lblSenha =
        caixa.label(QStringLiteral("lblSenha"), QStringLiteral("Senha"), {120, 720, 900, 255});
    m_senha = caixa.field(QStringLiteral("Senha"), {1080, 660, 1500, 315},
                          QStringLiteral("Password do utilizador"));
    m_senha->setKind(kvr_input::Kind::Password);
    m_senha->setMaxLength(ComprimentoSenha);
    m_senha->setCaption(QStringLiteral("Senha"));

    m_confirmar = caixa.button(QStringLiteral("btConfirmar"), QStringLiteral("&Confirmar"),
                               {2760, 240, 1335, 375}, QStringLiteral("Confirmar a operação."));
    m_sair = caixa.button(QStringLiteral("btSair"), QStringLiteral("&Sair"), {2760, 660, 1335, 375},
                          QStringLiteral("Abandonar a opção."));
    // The operator must be able to leave whatever the fields hold, so this button takes no part in
    // validation and is the one the Escape rules know as the way out.
    m_sair->setCausesValidation(false);
    EscapeRules::setLeaveButton(m_sair);

    setObjectName(QStringLiteral("ConfirmaUtilizador"));

    connect(m_confirmar, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("btConfUt_Click"), this,
                                &ConfirmaUtilizador::confirmar_Click));
    connect(m_sair, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("btSairUt_Click"), this,
                                &ConfirmaUtilizador::sair_Click));
}

// Renaming is possible at any time after construction, because the click connections hold the
// objects and not their names. The two labels keep their own names.
void ConfirmaUtilizador::setNomes(const QString &caixa, const QString &codigo, const QString &senha,
                                  const QString &confirmar, const QString &sair)
{
    setObjectName(caixa);
    m_codigo->setObjectName(codigo);
    m_senha->setObjectName(senha);
    m_confirmar->setObjectName(confirmar);
    m_sair->setObjectName(sair);
}

QString ConfirmaUtilizador::Codigo() const
{
    return m_codigo->text();
}

// Nothing in this class calls it: after a confirmation the password also stays in its field until
// the host empties both.
void ConfirmaUtilizador::Limpa()
{
    m_codigo->setText(QString());
    m_senha->setText(QString());
}

// Works from the cheapest check to the strictest: both fields filled, the operator found by the
// reader, then the stored code, the password and, if required, the level. Each refusal shows its
// message before moving the focus to the code.
bool ConfirmaUtilizador::Confirma()
{
    if (m_codigo->text().isEmpty() || m_senha->text().isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Falta informação!"), 2);
        m_codigo->setFocus();
        return false;
    }

    cl_Utilizadores utilizador;
    utilizador.setBd(m_bd);
    utilizador.setCodigo(m_codigo->text());
    if (!utilizador.Ler()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Utilizador não existente!"), 2);
        m_codigo->setFocus();
        return false;
    }

    // The lookup follows the database's comparison (letter case aside); the stored code itself
    // must match what was typed exactly.
    QString guardado;
    // A database failure here is shown and turned into a refusal instead of reaching the caller.
    // If no row comes back, guardado stays null and cannot match a code with visible characters.
    try {
        RecordsetPtr rs = m_bd->AbreRecordset(
            QStringLiteral("SELECT codUtil FROM kvr_Utilizadores WHERE codUtil = ?"),
            {m_codigo->text()});
        if (!rs->Eof())
            guardado = Mod_Tools::ValorTexto(rs->value(0));
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função ConfirmaUtilizador"), erro);
        m_codigo->setFocus();
        return false;
    }
    // With "Ana" stored and "ANA" typed, the lookup may find the row, but this comparison refuses
    // it; blanks that trimBlanks removes do not count. The level is looked at only when
    // setNivelRequerido(true) was called, and then must be exactly 2.
    const bool confirmado =
        trimBlanks(guardado) == trimBlanks(m_codigo->text()) &&
        cl_Utilizadores::PasswordConfere(utilizador.password(), m_senha->text()) &&
        (!m_nivelRequerido || utilizador.Nivel() == 2);
    if (!confirmado) {
        // Also when only the level fails: nobody learns which part was wrong.
        Mod_Tools::Mensagem(QString(), QStringLiteral("Código ou Senha errada!"), 2);
        m_codigo->setFocus();
        return false;
    }
    return true;
}

void ConfirmaUtilizador::confirmar_Click()
{
    // On a refusal Confirma has already told the operator why, so the host hears nothing and the
    // box stays ready for another try.
    if (Confirma())
        Q_EMIT confirmado();
}

// Leaves the fields as they are and checks nothing; closing or clearing is up to the host that
// receives the signal.
void ConfirmaUtilizador::sair_Click()
{
    Q_EMIT abandonado();
}
