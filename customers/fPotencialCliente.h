#pragma once
// "Cliente Potencial": an attendance window opens it modal for a person who is not a customer
// yet. The typed name, contact, tax number, telephone and mobile become a new customer of the
// ERP, copied from the template customer; the dialog hides itself with the new code in Chave.

#include "platform/ui/FormBase.h"

class PushButton;
class kvr_input;

class fPotencialCliente : public FormBase
{
    Q_OBJECT
public:
    explicit fPotencialCliente(QWidget *parent = nullptr);

    // The new customer's code; empty when none was created.
    QString Chave;

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void btConf_Click();
    void btSairUt_Click();

    // Creates the customer whole or not at all, and tells the operator which.
    void DuplicaCliente(const QString &nome, const QString &contacto, const QString &nif,
                        const QString &telefone, const QString &movel);

    kvr_input *Campo[5] = {};
    PushButton *btConf = nullptr;
    PushButton *btSairUt = nullptr;
};
