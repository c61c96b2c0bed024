// A child process for the crash test: connects to the shop its settings file names and stores
// invoices of twenty lines, one after another, until it is killed; after each stored invoice it
// writes the invoice's number on a line of its own.

#include "ErpShop.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    SessaoApi session;
    session.ModoLigacao = 4;
    if (!session.Ligar(args[2], QStringLiteral("1"), args[1], ErpShop::user(),
                       qEnvironmentVariable("TOVREL_TEST_ERP_PASSWORD")))
        return 3;
    QVector<TestLine> lines;
    for (int i = 0; i < 20; ++i)
        lines << TestLine{QStringLiteral("A1"), 1, 1};
    for (;;) {
        auto doc =
            ErpShop::newDocument(session, QStringLiteral("FAC"), QStringLiteral("C1"), lines);
        if (!doc || session.GravaDocumento(1, *doc) != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(ErpShop::lastMessage(session)));
            return 4;
        }
        std::printf("%d\n", doc->Cab.NossoNoDocumento.toInt());
        std::fflush(stdout);
    }
}
