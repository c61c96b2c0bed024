// The ERP connection values of the settings file and their dialog: what is read, what the dialog
// completes, and that no typed password ever reaches a file.

#include "erp/ConfigLigacao.h"
#include "tests/platform/config/DamagedSettingsFiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Writes small settings files into a temporary folder, loads them with ConfigLigacao and checks
// its values before and after the dialog or a write. The dialog is modal, so its answer is queued
// with answerDialog before PedeDados is called. The tests share one folder and one file name, and
// each writes the content it needs first. Checks on what reached the disk read the file again
// instead of asking the object.
class tst_ConfigLigacao : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QString &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("loja.kvr"));
        QFile f(path);
        // Truncating lets each call replace what an earlier test left under the same name; the
        // file is closed, and so flushed, when f goes out of scope on return.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
        return path;
    }

    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Answers the dialog once it is shown: fills the named fields, then presses the button.
    static void answerDialog(const QMap<QString, QString> &fields, const QString &button)
    {
        // The timer fires once an event loop runs, which here is the dialog's own inside
        // PedeDados, so this must be called before it. The lambda copies the fields and the button
        // name because the caller's temporaries are gone by then.
        QTimer::singleShot(0, [=] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                auto *edit = dialog->findChild<QLineEdit *>(it.key());
                QVERIFY(edit);
                edit->setText(it.value());
            }
            auto *b = dialog->findChild<QPushButton *>(button);
            QVERIFY(b);
            b->click();
        });
    }

private Q_SLOTS:
    void readsTheErpSectionOnly()
    {
        // The folder is quoted because it holds a comma, which the ini format of QSettings would
        // otherwise take as a list separator. Both sections have a Password, so a read from the
        // wrong section would show too.
        const QString path =
            write(QStringLiteral("[BaseDados]\nServidor=sqlite\nPassword=x\n"
                                 "[ERP]\nPastaErp=\"/srv/erp, loja\"\nDadoLigacao2=7\n"
                                 "DadoLigacao3=/etc/loja.kvr\n"
                                 "Utilizador=ana\nPassword=segredo\n"));
        ConfigLigacao c;
        QVERIFY(c.Carrega(path));
        QCOMPARE(c.PastaErp(), QStringLiteral("/srv/erp, loja"));
        QCOMPARE(c.DadoLigacao2(), QStringLiteral("7"));
        QCOMPARE(c.DadoLigacao3(), QStringLiteral("/etc/loja.kvr"));
        // A user or password in the file is not taken: only the dialog gives them.
        QCOMPARE(c.Utilizador(), QString());
        QCOMPARE(c.Password(), QString());

        QVERIFY(!c.Carrega(m_dir.filePath(QStringLiteral("nenhum.kvr"))));
        // A failed load also clears what the earlier load had set, so no old value passes for one
        // of the new file.
        QCOMPARE(c.PastaErp(), QString());
    }

    void dialogCompletesTheValuesInMemoryOnly()
    {
        const QString path = write(QStringLiteral("[ERP]\nDadoLigacao2=1\n"));
        const QByteArray before = contents(path);
        ConfigLigacao c;
        QVERIFY(c.Carrega(path));
        // The keys are the object names of the dialog's line edits. DadoLigacao2 is left out, so
        // it must keep the file's value.
        answerDialog({{QStringLiteral("PastaErp"), QStringLiteral("/srv/erp")},
                      {QStringLiteral("DadoLigacao3"), QStringLiteral("/srv/loja.kvr")},
                      {QStringLiteral("Utilizador"), QStringLiteral("rui")},
                      {QStringLiteral("Password"), QStringLiteral("s3gr3do")}},
                     QStringLiteral("btConf"));
        QCOMPARE(c.PedeDados(), 1);
        QCOMPARE(c.PastaErp(), QStringLiteral("/srv/erp"));
        QCOMPARE(c.DadoLigacao2(), QStringLiteral("1")); // from the file, kept
        QCOMPARE(c.DadoLigacao3(), QStringLiteral("/srv/loja.kvr"));
        QCOMPARE(c.Utilizador(), QStringLiteral("rui"));
        QCOMPARE(c.Password(), QStringLiteral("s3gr3do"));
        QCOMPARE(contents(path), before);
        // The whole folder is searched, not just the settings file, so a password left in a second
        // file beside it would be found as well.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QVERIFY(!contents(m_dir.filePath(name)).contains("s3gr3do"));
    }

    void cancelledDialogChangesNothing()
    {
        const QString path = write(QStringLiteral("[ERP]\nPastaErp=/srv/erp\n"));
        ConfigLigacao c;
        QVERIFY(c.Carrega(path));
        answerDialog({{QStringLiteral("PastaErp"), QStringLiteral("/outra")},
                      {QStringLiteral("Password"), QStringLiteral("x")}},
                     QStringLiteral("btCancela"));
        // PedeDados gives 0 for a cancelled dialog and 1 for a confirmed one; the fields were
        // filled before cancelling, so the old values prove that the edits were dropped.
        QCOMPARE(c.PedeDados(), 0);
        QCOMPARE(c.PastaErp(), QStringLiteral("/srv/erp"));
        QCOMPARE(c.Password(), QString());
    }

    void damagedFileIsRewrittenWholeOrLeftAlone_data() { damagedSettingsFiles(); }
    void damagedFileIsRewrittenWholeOrLeftAlone()
    {
        QFETCH(QString, value);
        // The order is PastaErp, DadoLigacao2, DadoLigacao3, and both the writer and the reader
        // below must keep it, since the lists are matched by position.
        const QStringList valores{QStringLiteral("/srv/erp"), QStringLiteral("LOJA1"), value};
        checkDamagedSettingsFile(
            [&](const QString &path, QString &message) {
                return ConfigLigacao::Grava(path, valores[0], valores[1], valores[2], &message);
            },
            [](const QString &path) {
                ConfigLigacao c;
                // A one-item list can never equal the three values, so an unreadable file is told
                // apart from one that was read with empty values.
                if (!c.Carrega(path))
                    return QStringList{QStringLiteral("não lido")};
                return QStringList{c.PastaErp(), c.DadoLigacao2(), c.DadoLigacao3()};
            },
            valores);
    }

    void writingKeepsTheOtherSectionsAndThePrivacyOfTheFile()
    {
        const QString path =
            write(QStringLiteral("[BaseDados]\nServidor=pg\nPassword=db-secret\n"));
        // The file starts out readable by others, so the check below can pass only if the write
        // takes that permission away.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QString error;
        QVERIFY(ConfigLigacao::Grava(path, QStringLiteral("/srv/erp, loja"), QStringLiteral("1"),
                                     path, &error));
        QCOMPARE(QFile::permissions(path) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // Read with plain QSettings, the other section shows whether Grava kept what it does not
        // own.
        const QSettings s(path, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("BaseDados/Password")).toString(),
                 QStringLiteral("db-secret"));
        ConfigLigacao c;
        QVERIFY(c.Carrega(path));
        QCOMPARE(c.PastaErp(), QStringLiteral("/srv/erp, loja"));
        QCOMPARE(c.DadoLigacao2(), QStringLiteral("1"));
        QCOMPARE(c.DadoLigacao3(), path);
    }
};

QTEST_MAIN(tst_ConfigLigacao)
#include "tst_ConfigLigacao.moc"
