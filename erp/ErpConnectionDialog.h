#pragma once
// The dialog of the ERP connection values: asked when the settings file lacks the ERP folder or
// database, together with the ERP user and password (typed masked, never written anywhere).

#include <QDialog>

class QLineEdit;

class ErpConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ErpConnectionDialog(QWidget *parent = nullptr);

    void setValues(const QString &pastaErp, const QString &dadoLigacao2,
                   const QString &dadoLigacao3, const QString &utilizador);
    QString pastaErp() const;
    QString dadoLigacao2() const;
    QString dadoLigacao3() const;
    QString utilizador() const;
    QString password() const;

private:
    QLineEdit *field(const QString &name) const;
};
