#pragma once
// The operator confirmation box: code, password, "&Confirmar" and "&Sair" in a group box
// "Utilizador" that a window embeds before it stores a record under an operator's name. The
// typed code stays in its field for the host to store until the host empties it.

#include <QGroupBox>

class AcessoDados;
class PushButton;
class QLabel;
class kvr_input;

class ConfirmaUtilizador : public QGroupBox
{
    Q_OBJECT
public:
    explicit ConfirmaUtilizador(QWidget *parent = nullptr);

    // The most characters of a password the box takes; operators' passwords are made to fit.
    static constexpr int ComprimentoSenha = 8;

    // The host's database object.
    void setBd(AcessoDados *bd) { m_bd = bd; }
    AcessoDados *bd() const { return m_bd; }
    // Only operators of level 2 pass.
    void setNivelRequerido(bool required) { m_nivelRequerido = required; }
    bool nivelRequerido() const { return m_nivelRequerido; }

    // The hosts give the box and its controls their own system names.
    void setNomes(const QString &caixa, const QString &codigo, const QString &senha,
                  const QString &confirmar, const QString &sair);

    kvr_input *campoCodigo() const { return m_codigo; }
    kvr_input *campoSenha() const { return m_senha; }
    PushButton *botaoConfirmar() const { return m_confirmar; }
    PushButton *botaoSair() const { return m_sair; }

    // The code as the operator typed it.
    QString Codigo() const;
    // Empties both fields.
    void Limpa();

    // Checks the typed code and password, telling the operator why when they do not pass; on
    // false the focus is back in the code field and both fields keep their text.
    bool Confirma();

Q_SIGNALS:
    // "&Confirmar" pressed and the operator passed.
    void confirmado();
    // "&Sair" pressed.
    void abandonado();

private:
    void confirmar_Click();
    void sair_Click();

    AcessoDados *m_bd = nullptr;
    bool m_nivelRequerido = false;
    QLabel *m_lblCodigo = nullptr;
    QLabel *m_lblSenha = nullptr;
    kvr_input *m_codigo = nullptr;
    kvr_input *m_senha = nullptr;
    PushButton *m_confirmar = nullptr;
    PushButton *m_sair = nullptr;
};
