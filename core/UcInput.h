#pragma once
// The desk's article-code field: a field with a drop-down of the codes that begin with what the
// operator typed (quick-access codes and active article codes), and the keys hosts act on.

#include "platform/ui/FocusValidation.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

class AcessoDados;
class QListWidget;
class kvr_input;

class UcInput : public QWidget, public ValidatingControl
{
    Q_OBJECT
public:
    explicit UcInput(QWidget *parent = nullptr);
    ~UcInput() override;

    // Set by the host before use; until then the drop-down stays empty.
    AcessoDados *bd = nullptr;

    // Fills the drop-down from the current text (typing runs it too).
    void carregaLista();

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);

    QString Text() const;
    // Runs the same handling as typing.
    void setText(const QString &text);

    // The host is done with the field: the drop-down is emptied and laid out again; the
    // control's height stays as it is.
    void Terminar();

    int NumeroLinhas() const { return m_numeroLinhas; }
    void setNumeroLinhas(int linhas) { m_numeroLinhas = linhas; }
    // Kept for the hosts that set it; nothing reads it.
    int LinhasVisiveis() const { return m_linhasVisiveis; }
    void setLinhasVisiveis(int linhas) { m_linhasVisiveis = linhas; }

    // The control's height in twips; hosts set one field line (300) to hide the drop-down.
    double Height() const { return m_height; }
    void setHeight(double twips);
    // The drop-down's height in twips.
    double ListaHeight() const { return m_listaHeight; }

    bool validateOnLeave() override;

    // The result of the drop-down query: at most numeroLinhas codes that begin with the text
    // without regard to case, each once, in ascending order.
    static QStringList codigosComecadosPor(AcessoDados &db, const QString &texto, int numeroLinhas);
    // Its statement; parameters: lower and upper bound and limit for each source, then the limit.
    static QString instrucaoCodigos();

Q_SIGNALS:
    void CarregouNoEscape();
    void CarregouNoEnter();
    void PediuLista();
    void PediuManutencao();
    void PediuListagem();
    void SetaParaCima();
    void SetaParaBaixo();
    void SetaParaEsquerda();
    void SetaParaDireita();
    // Raised when the focus leaves the control as a whole (for hosts that end the search then).
    void LostFocus();
    // Raised when the focus is about to leave the control for one that causes validation;
    // setting cancel keeps the operator in the field.
    void validate(bool &cancel);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Campo_Change();
    void Campo_KeyDown(int &key, Qt::KeyboardModifiers modifiers);
    void Campo_KeyPress(int &keyAscii);
    void Lista_DblClick();
    void Lista_KeyPress(int keyAscii);
    void onFocusChanged(QWidget *old, QWidget *now);
    void esvaziaLista();
    void setListaHeight(double twips);
    void dispoe();
    double alturaCampo() const;
    QString textoAparado() const;

    kvr_input *Campo = nullptr;
    QListWidget *Lista = nullptr;
    QColor m_backColor;
    int m_numeroLinhas = 15;
    int m_linhasVisiveis = 15;
    double m_height = 0;
    double m_listaHeight = 0;
    bool m_campoTemFoco = false;
};
