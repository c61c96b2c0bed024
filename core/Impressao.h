#pragma once
// The print window "Modelos de Impressão": the report models of a document type, the number of
// copies, the current printer and the printer set-up. Resultado tells how it closed: 1 after
// "&Imprimir", -1 after "&Sair" or the close box.

#include "platform/ui/FormBase.h"

class ComboBox;
class PushButton;
class QGroupBox;
class QLabel;
class kvr_input;

class Impressao : public FormBase
{
    Q_OBJECT
public:
    explicit Impressao(QWidget *parent = nullptr);

    qint16 Resultado = 0;

    ComboBox *cbDocs = nullptr;
    kvr_input *Text = nullptr;

protected:
    void criaControlos() override;
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Text_KeyPress(int &KeyAscii);
    void btImprimir_Click();
    void btConfigurar_Click();
    void btSair_Click();

    QGroupBox *Frame = nullptr;
    QLabel *Label[3] = {};
    QLabel *Picture = nullptr;
    PushButton *btImprimir = nullptr;
    PushButton *btConfigurar = nullptr;
    PushButton *btSair = nullptr;
};
