#include "core/cl_Utilizadores.h"

#include "core/ConfirmaAdministrador.h"
#include "core/LeitorErp.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/PasswordHash.h"
#include "platform/values/ValueConversions.h"

namespace {

QString cortado(const QString &texto, int tamanho)
{
    return tamanho > 0 ? texto.left(tamanho) : texto;
}

} // namespace

namespace {

// Rolls back the write that failed and shows the standard error box; the routine's result.
bool anulaComErro(AcessoDados &bd, const QString &local, const AppError &erro)
{
    try {
        bd.AnulaTransacao();
    } catch (const AppError &) {
    }
    MostraErro(local, erro);
    return false;
}

const QString UmAdministrador = QStringLiteral("Tem de existir pelo menos um Administrador!");

// Every write of the operators takes this lock first, inside its transaction, so that the count
// of administrators a write sees cannot be changed by another desk before it commits.
void bloqueiaUtilizadores(AcessoDados &bd)
{
    bd.lockKey(QStringLiteral("kvr_Utilizadores"), {});
}

// Whether taking level 2 from codigo (or deleting it) would leave the shop without an
// administrator: it is the only one. A shop that never had one may go on without.
bool eOUnicoAdministrador(AcessoDados &bd, const QString &codigo)
{
    return ContaAdministradores(bd, codigo) == 0 && ContaAdministradores(bd) > 0;
}

// Rolls back the refused write and says why.
bool recusaSemAdministrador(AcessoDados &bd)
{
    bd.AnulaTransacao();
    Mod_Tools::Mensagem(QString(), UmAdministrador, 2);
    return false;
}

} // namespace

cl_Utilizadores::cl_Utilizadores(QObject *parent) : QObject(parent) {}

bool cl_Utilizadores::PasswordConfere(const QString &guardada, const QString &escrita)
{
    const QString typed = trimBlanks(escrita);
    if (guardada.isEmpty())
        return false;
    if (PasswordHash::isHashed(guardada))
        return PasswordHash::verify(guardada, typed);
    return trimBlanks(guardada) == typed;
}

bool cl_Utilizadores::Validar()
{
    const QString dada = m_password;
    bool valida = false;
    if (Ler()) {
        // Older unhashed values: letter case ignored, no spaces removed.
        valida = !m_password.isEmpty() &&
                 (PasswordHash::isHashed(m_password)
                      ? PasswordHash::verify(m_password, trimBlanks(dada))
                      : m_password.compare(dada, Qt::CaseInsensitive) == 0);
    }
    m_password = dada;
    return valida;
}

bool cl_Utilizadores::Ler()
{
    try {
        RecordsetPtr rs = m_bd->AbreRecordset(
            QStringLiteral("SELECT u.codUtil AS \"Codigo\", u.Nome AS \"Nome\", u.password AS \"Password\", "
                           "n.Nivel AS \"Nivel\" FROM kvr_Utilizadores u "
                           "JOIN kvr_Utilizadores_Vintrosal n ON n.CodUtil = u.codUtil WHERE u.codUtil = ?"),
            {m_codigo});
        if (rs->Eof()) {
            m_codigo.clear();
            m_descricao.clear();
            m_password.clear();
            m_nivel = 0;
            return false;
        }
        const QVariant nome = rs->value(QStringLiteral("Nome"));
        const QVariant password = rs->value(QStringLiteral("Password"));
        const QVariant nivel = rs->value(QStringLiteral("Nivel"));
        if (!nome.isValid() || !password.isValid() || !nivel.isValid())
            throw AppError(94, QStringLiteral("Invalid use of Null"));
        m_descricao = nome.toString();
        m_password = password.toString();
        m_nivel = qint16(nivel.toInt());
        rs->Close();
        return true;
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função Ler do cl_Utilizadores"), e);
        return false;
    }
}

bool cl_Utilizadores::Escrever()
{
    try {
        m_bd->IniciaTransacao();
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função Escrever do cl_Utilizadores"), e);
        return false;
    }
    try {
        bloqueiaUtilizadores(*m_bd);
        if (m_nivel != 2 && eOUnicoAdministrador(*m_bd, m_codigo))
            return recusaSemAdministrador(*m_bd);
        RecordsetPtr rs = m_bd->AbreRecordsetEditavel(
            QStringLiteral("SELECT codUtil, Nome, password FROM kvr_Utilizadores WHERE codUtil = ?"), {m_codigo});
        const bool novo = rs->Eof();
        if (novo) {
            rs->AddNew();
            rs->setValue(0, cortado(m_codigo, rs->Fields(0).DefinedSize()));
        }
        rs->setValue(1, cortado(m_descricao, rs->Fields(1).DefinedSize()));
        if (!m_password.isEmpty()) {
            rs->setValue(2, PasswordHash::hash(trimBlanks(m_password)));
        } else if (novo) {
            rs->setValue(2, QString());
        } else {
            const QString guardada = Mod_Tools::ValorTexto(rs->value(2));
            if (!guardada.isEmpty() && !PasswordHash::isHashed(guardada))
                rs->setValue(2, PasswordHash::hash(trimBlanks(guardada)));
        }
        rs->Update();
        rs->Close();

        RecordsetPtr nivel = m_bd->AbreRecordsetEditavel(
            QStringLiteral("SELECT CodUtil, Nivel FROM kvr_Utilizadores_Vintrosal WHERE CodUtil = ?"), {m_codigo});
        if (nivel->Eof()) {
            nivel->AddNew();
            nivel->setValue(0, cortado(m_codigo, nivel->Fields(0).DefinedSize()));
        }
        nivel->setValue(1, int(m_nivel));
        nivel->Update();
        nivel->Close();
        m_bd->ConfirmaTransacao();
        return true;
    } catch (const AppError &e) {
        // An operator row without its level row would be corrupted data: nothing stays.
        return anulaComErro(*m_bd, QStringLiteral("Na função Escrever do cl_Utilizadores"), e);
    }
}

bool cl_Utilizadores::Apagar()
{
    try {
        m_bd->IniciaTransacao();
        bloqueiaUtilizadores(*m_bd);
        if (eOUnicoAdministrador(*m_bd, m_codigo))
            return recusaSemAdministrador(*m_bd);
        m_bd->Executa(QStringLiteral("DELETE FROM kvr_Utilizadores WHERE codUtil = ?"), {m_codigo});
        m_bd->Executa(QStringLiteral("DELETE FROM kvr_Utilizadores_Vintrosal WHERE CodUtil = ?"), {m_codigo});
        m_bd->ConfirmaTransacao();
        return true;
    } catch (const AppError &e) {
        return anulaComErro(*m_bd, QStringLiteral("Na função Apagar do cl_Utilizadores"), e);
    }
}

RecordsetPtr cl_Utilizadores::Lista()
{
    try {
        return m_bd->AbreRecordset(QStringLiteral(
            "SELECT CodUtil AS \"Código\", Nome AS \"Nome\" FROM kvr_Utilizadores WHERE CodUtil > ''"));
    } catch (const AppError &e) {
        // The event has no handler in the desk: the box keeps the failure from looking like an
        // empty list.
        Q_EMIT Erro(e.description() + QStringLiteral("\r\nNa função Lista de Utilizadores"),
                    NumeroEventoErro(e.number()));
        MostraErro(QStringLiteral("Na função Lista de Utilizadores"), e);
        return nullptr;
    }
}
