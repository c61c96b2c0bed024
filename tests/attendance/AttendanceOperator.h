#pragma once
// What the operator does in the attendance windows' tests: types into a grid's cell and leaves it
// with Tab, answers the chooser of a code shared by several articles, and answers the ERP login
// of a confirm.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "articles/frmSelecionaArtigo.h"
#include "platform/ui/DataGrid.h"

#include <QTest>

namespace AttendanceOperator {

inline void typeIntoCell(DataGrid &grid, int row, const QString &key, const QString &text)
{
    grid.setFocus();
    grid.setCurrentCell(row, grid.columnIndex(key));
    Controls::type(text);
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
}

// The chooser answered with the candidate of that code, or left without a choice when it offers
// none such.
inline void answerChooser(DialogScript &dialogs, const QString &code)
{
    dialogs.expect<frmSelecionaArtigo>([code](frmSelecionaArtigo &chooser) {
        auto *candidates = Controls::find<DataGrid>(&chooser, QStringLiteral("Ultimas"));
        for (int r = 0; r < candidates->rowCount(); ++r)
            if (candidates->value(r, 0).toString() == code) {
                candidates->setCurrentCell(r, 0);
                QTest::mouseDClick(
                    candidates->viewport(), Qt::LeftButton, {},
                    candidates->visualRect(candidates->model()->index(r, 0)).center());
                return;
            }
        Controls::click(Controls::find(&chooser, QStringLiteral("btSair")));
    });
}

// The login answers of a confirm: cancelled, a wrong password, the shop's ERP user.
inline const QString Cancelled = QStringLiteral("cancel");
inline const QString WrongPassword = QStringLiteral("errada");

inline void addLoginRows()
{
    QTest::addColumn<QString>("resposta");
    QTest::newRow("cancelled") << Cancelled;
    QTest::newRow("failed") << WrongPassword;
    QTest::newRow("connected") << SalesShop::password();
}

// Queues the answer to the prompt, and the connection box a wrong password brings.
inline void answerLogin(DialogScript &dialogs, MessageBoxScript &boxes, const QString &answer)
{
    if (answer == Cancelled) {
        SalesShop::cancelLogin(dialogs);
        return;
    }
    SalesShop::answerLogin(dialogs, SalesShop::user(), answer);
    if (answer == WrongPassword)
        boxes.expect(QStringLiteral("Não foi possivel ligar ao Sage 100c (2022S)"),
                     MessageBoxButton::Ok);
}

} // namespace AttendanceOperator
