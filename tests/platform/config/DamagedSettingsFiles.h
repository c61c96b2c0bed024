#pragma once
// Settings files as hands and other programs leave them, for the two settings writers' write-
// then-read tests. Each row gives the file's text, a value the writer writes among its own, and
// either the cause its refusal must name (the file then stays as it was) or nothing (the file is
// then rewritten whole, reads back what was written, and keeps the key named in kept).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

inline void damagedSettingsFiles()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("kept"); // "Section/Key=value" another program wrote, or empty

    const QString plain = QStringLiteral("S3gredo");
    QTest::newRow("a stray line") << QByteArray("[BaseDados]\nServidor=velho\nlixo\n[ERP]\n"
                                                "PastaErp=/srv/erp\n")
                                  << plain << "a linha 3 do ficheiro existente não é uma secção"
                                  << "";
    QTest::newRow("a section left open")
        << QByteArray("[Outra]\nx=1\n[BaseDados\nServidor=velho\n") << plain
        << "a linha 3 do ficheiro existente abre uma secção sem a fechar"
        << "";
    QTest::newRow("a quote left open")
        << QByteArray("[ERP]\nPastaErp=\"/srv/erp\n[BaseDados]\nServidor=velho\n") << plain
        << "a linha 2 do ficheiro existente abre aspas que não fecham"
        << "";
    QTest::newRow("unknown keys") << QByteArray("[BaseDados]\nServidor=velho\nOutra=1\n[Extra]\n"
                                                "Chave=2\n")
                                  << plain << ""
                                  << "Extra/Chave=2";
    QTest::newRow("a port that is no number")
        << QByteArray("[BaseDados]\nServidor=velho\nPorta=abc\n[ERP]\nPastaErp=/srv/erp\n") << plain
        << ""
        << "";
    QTest::newRow("the port as a top-level key")
        << QByteArray("BaseDados\\Porta=abc\nERP\\PastaErp=/velha\n[Extra]\nChave=2\n") << plain
        << ""
        << "Extra/Chave=2";
    QTest::newRow("a byte-order mark")
        << QByteArray("\xef\xbb\xbf[Extra]\nChave=2\n[BaseDados]\nServidor=velho\n") << plain << ""
        << "Extra/Chave=2";
    QTest::newRow("a value starting with a byte-order mark")
        << QByteArray("[Extra]\nChave=2\n") << QStringLiteral("\ufeffS3gredo") << ""
        << "Extra/Chave=2";
    QTest::newRow("the keys twice, comments and CR LF")
        << QByteArray("; notas\r\n[BaseDados]\r\nPassword=velha ; antiga\r\n[ERP]\r\n"
                      "DadoLigacao3=a\r\n[Extra]\r\nChave=2\r\n[BaseDados]\r\nPassword=outra\r\n"
                      "[ERP]\r\nDadoLigacao3=b\r\n")
        << plain << ""
        << "Extra/Chave=2";
    QTest::newRow("a value QSettings would change") << QByteArray()
                                                    << QStringLiteral("@Invalid(), \"a\\b\";\t\x01"
                                                                      "c\n ")
                                                    << ""
                                                    << "";
}

// Runs one row: puts the existing text (none when empty) in a file others may read, has write
// write it (false with the message in its second argument), and checks the outcome the row asks
// for; read gives what the writer's own reader reads back, to be equal to written.
inline void
checkDamagedSettingsFile(const std::function<bool(const QString &path, QString &message)> &write,
                         const std::function<QStringList(const QString &path)> &read,
                         const QStringList &written)
{
    QFETCH(QByteArray, existing);
    QFETCH(QString, cause);
    QFETCH(QString, kept);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("loja.kvr"));
    const QFile::Permissions readable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (!existing.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(existing), existing.size());
        file.close();
        QVERIFY(file.setPermissions(readable));
    }

    QString message;
    const bool wrote = write(path, message);
    // No temporary file is left behind, whatever happened.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             existing.isEmpty() && !wrote ? QStringList() : QStringList{"loja.kvr"});
    QFile file(path);
    // The owner's, group's and others' bits (not those of whoever runs the test).
    const auto mode = [&] {
        return file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    if (!cause.isEmpty()) {
        QVERIFY(!wrote);
        QVERIFY2(message.contains(cause), qPrintable(message));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), existing);
        QCOMPARE(mode(), readable);
        return;
    }
    QVERIFY2(wrote, qPrintable(message));
    QCOMPARE(mode(), QFile::ReadOwner | QFile::WriteOwner);
    // Read from a copy, as another desk reads it: QSettings in this process may answer for the
    // file it wrote from what it kept, not from the text.
    const QString copy = folder.filePath(QStringLiteral("copia.kvr"));
    QVERIFY(QFile::copy(path, copy));
    QCOMPARE(read(copy), written);
    if (!kept.isEmpty()) {
        const QStringList key = kept.split(u'=');
        QCOMPARE(QSettings(copy, QSettings::IniFormat).value(key[0]).toString(), key[1]);
    }
}
