// The ERP connection values' dialog: five fields and two buttons, each control named for tests.

#include "erp/ErpConnectionDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modal form whose line edits are held by no member: each gets an object name here, and
// every later read or write finds it again through field() by that name. A caller fills the form
// with setValues, runs it and reads the getters. The buttons only close it as accepted or
// rejected; the texts are neither checked nor stored here. The names in this table, in setValues
// and in the getters must therefore agree letter for letter.
ErpConnectionDialog::ErpConnectionDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ligação ao ERP"));
    setModal(true);
    auto *form = new QFormLayout;
    const std::pair<const char *, const char *> fields[] = {{"PastaErp", "Pasta do ERP"},
                                                            {"DadoLigacao2", "Empresa"},
                                                            {"DadoLigacao3", "Base de dados"},
                                                            {"Utilizador", "Utilizador"},
                                                            {"Password", "Palavra-passe"}};
    for (const auto &[name, label] : fields) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(label), edit);
    }
    // Works only after the loop: the edits must already be named children of the dialog for
    // field() to find them.
    field(QStringLiteral("Password"))->setEchoMode(QLineEdit::Password);
    field(QStringLiteral("PastaErp"))->setMinimumWidth(320);

    auto *confirm = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirm->setObjectName(QStringLiteral("btConf"));
    confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Ca&ncelar"), this);
    cancel->setObjectName(QStringLiteral("btCancela"));
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// Gives null for a name no edit carries, and callers use the result at once, so pass only names
// set by the constructor.
QLineEdit *ErpConnectionDialog::field(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void ErpConnectionDialog::setValues(const QString &pastaErp, const QString &dadoLigacao2,
                                    const QString &dadoLigacao3, const QString &utilizador)
{
    field(QStringLiteral("PastaErp"))->setText(pastaErp);
    field(QStringLiteral("DadoLigacao2"))->setText(dadoLigacao2);
    field(QStringLiteral("DadoLigacao3"))->setText(dadoLigacao3);
    field(QStringLiteral("Utilizador"))->setText(utilizador);
    // Emptied on each call, so a dialog filled again does not keep the password typed before.
    field(QStringLiteral("Password"))->clear();
}

QString ErpConnectionDialog::pastaErp() const
{
    return field(QStringLiteral("PastaErp"))->text();
}

QString ErpConnectionDialog::dadoLigacao2() const
{
    return field(QStringLiteral("DadoLigacao2"))->text();
}

QString ErpConnectionDialog::dadoLigacao3() const
{
    return field(QStringLiteral("DadoLigacao3"))->text();
}

QString ErpConnectionDialog::utilizador() const
{
    return field(QStringLiteral("Utilizador"))->text();
}

// The masked echo changes only the display; this is the text as typed.
QString ErpConnectionDialog::password() const
{
    return field(QStringLiteral("Password"))->text();
}
