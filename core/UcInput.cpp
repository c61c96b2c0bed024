// The article-code field: every keystroke asks the database for the codes that begin with the
// text, and the drop-down grows under the field to show them.

#include "core/UcInput.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>

namespace {

// Places and sizes of the parts, in twips.
constexpr double CampoHeight = 300;
constexpr double ListaTop = 310;
constexpr double DesignWidth = 2355;

} // namespace

UcInput::UcInput(QWidget *parent) : QWidget(parent)
{
    Campo = new kvr_input(this);
    Campo->setObjectName(QStringLiteral("Campo"));
    Campo->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    Campo->setFlat(true);
    Campo->setBackColor(QColor(255, 255, 255));

    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    // Going down from the field into its own drop-down is not leaving the control: the host's
    // validation waits until the focus goes elsewhere.
    FocusValidation::setCausesValidation(Lista, false);
    // Down reaches the drop-down; Tab leaves the control for the host's next one.
    Lista->setFocusPolicy(Qt::ClickFocus);
    Lista->installEventFilter(this);
    Lista->viewport()->installEventFilter(this);

    setFocusProxy(Campo);
    m_backColor = palette().color(QPalette::Button);
    setAutoFillBackground(true);
    setBackColor(m_backColor);

    connect(Campo, &kvr_input::changed, this,
            EventGuard::handler(QStringLiteral("Campo_Change"), this, &UcInput::Campo_Change));
    connect(Campo, &kvr_input::keyDown, this, &UcInput::Campo_KeyDown);
    connect(Campo, &kvr_input::keyPress, this, &UcInput::Campo_KeyPress);
    connect(Campo, &kvr_input::gotFocus, this, [this] { m_campoTemFoco = true; });
    connect(Campo, &kvr_input::lostFocus, this, [this] { m_campoTemFoco = false; });
    connect(Campo, &kvr_input::listRequested, this, &UcInput::PediuLista);
    connect(Campo, &kvr_input::secondRequested, this, &UcInput::PediuManutencao);
    connect(Campo, &kvr_input::validate, this, &UcInput::validate);
    connect(qApp, &QApplication::focusChanged, this, &UcInput::onFocusChanged);

    m_height = CampoHeight;
    resize(Twips::toPixels(DesignWidth, CampoHeight));
    dispoe();
}

UcInput::~UcInput() = default;

void UcInput::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QString UcInput::Text() const
{
    return Campo->text();
}

void UcInput::setText(const QString &text)
{
    Campo->setText(text);
}

void UcInput::Terminar()
{
    m_campoTemFoco = false;
    esvaziaLista();
    dispoe();
}

void UcInput::setHeight(double twips)
{
    m_height = twips;
    resize(width(), Twips::toPixels(twips));
    // The drop-down lies over the host's controls below the field.
    if (twips > CampoHeight)
        raise();
}

bool UcInput::validateOnLeave()
{
    bool cancel = false;
    Q_EMIT validate(cancel);
    return !cancel;
}

QStringList UcInput::codigosComecadosPor(AcessoDados &db, const QString &texto, int numeroLinhas)
{
    const auto [lower, upper] = SqlDialect::prefixRange(texto);
    // Only a text made of the highest code unit has no bound above; no code can be typed so.
    if (texto.isEmpty() || upper.isEmpty() || numeroLinhas <= 0)
        return {};
    // Each source is read on its own key as a range, at most numeroLinhas rows each, so the cost
    // does not grow with the number of codes; a union of the two as a whole (or LIKE) would
    // read every code. A non-empty prefix already excludes empty article codes.
    RecordsetPtr rs = db.AbreRecordset(
        instrucaoCodigos(), {lower, upper, numeroLinhas, lower, upper, numeroLinhas, numeroLinhas});
    QStringList out;
    const int count = rs->RecordCount();
    for (int row = 0; row < count; ++row)
        out << rs->valueAt(row, 0).toString();
    return out;
}

QString UcInput::instrucaoCodigos()
{
    return QStringLiteral(R"(
SELECT u."Codigo" FROM (
  SELECT r."Codigo" FROM (
    SELECT CodigoArtigo AS "Codigo" FROM kvr_AcessoRapido
    WHERE CodigoArtigo >= ? AND CodigoArtigo < ?
    ORDER BY CodigoArtigo LIMIT ?) r
  UNION
  SELECT a."Codigo" FROM (
    SELECT CODIGO AS "Codigo" FROM ARTIGOS
    WHERE CODIGO >= ? AND CODIGO < ? AND INACTIVO = 0
    ORDER BY CODIGO LIMIT ?) a
) u
ORDER BY u."Codigo" LIMIT ?)");
}

void UcInput::carregaLista()
{
    esvaziaLista();
    // Codes compare without regard to case on both engines, so the text goes as typed (less
    // its blanks): folding letters outside A-Z here could only lose matches.
    const QString texto = textoAparado();
    if (texto.isEmpty()) {
        setHeight(alturaCampo());
        return;
    }
    // A failing query (no database yet, while the host is still loading) leaves the drop-down
    // as it is, without a word to the operator.
    QStringList codes;
    try {
        if (!bd)
            return;
        codes = codigosComecadosPor(*bd, texto, m_numeroLinhas);
    } catch (const AppError &) {
        return;
    }
    setHeight(alturaCampo());
    Lista->addItems(codes);
    dispoe();
    if (m_campoTemFoco) {
        if (Lista->count() == 0) {
            setHeight(alturaCampo());
            Campo->setFocus();
        } else {
            Lista->setCurrentRow(0);
            setListaHeight(alturaCampo() * (Lista->count() + 1) * 0.675);
        }
    }
}

void UcInput::Campo_Change()
{
    if (!textoAparado().isEmpty()) {
        carregaLista();
        if (Lista->count() > 0) {
            setHeight(m_listaHeight + ListaTop + 15);
            return;
        }
    } else {
        esvaziaLista();
    }
    setHeight(alturaCampo());
}

void UcInput::Campo_KeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    const bool soCtrl = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                        Qt::ControlModifier;
    switch (key) {
    case Qt::Key_L:
    case Qt::Key_F:
    case Qt::Key_M:
        if (soCtrl) {
            const int pedido = key;
            key = 0;
            if (pedido == Qt::Key_L)
                Q_EMIT PediuLista();
            else if (pedido == Qt::Key_F)
                Q_EMIT PediuManutencao();
            else
                Q_EMIT PediuListagem();
        }
        break;
    case Qt::Key_Down:
        if (Lista->currentRow() < Lista->count() - 1) {
            Lista->setCurrentRow(Lista->currentRow() + 1);
            Lista->setFocus();
        } else {
            Q_EMIT SetaParaBaixo();
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (textoAparado().isEmpty()) {
            const int seta = key;
            key = 0;
            if (seta == Qt::Key_Up)
                Q_EMIT SetaParaCima();
            else if (seta == Qt::Key_Left)
                Q_EMIT SetaParaEsquerda();
            else
                Q_EMIT SetaParaDireita();
        }
        break;
    default:
        break;
    }
}

void UcInput::Campo_KeyPress(int &keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        esvaziaLista();
        setHeight(alturaCampo());
        Q_EMIT CarregouNoEnter();
    } else if (keyAscii == 27) {
        Campo->setText(QString());
        keyAscii = 0;
        esvaziaLista();
        setHeight(alturaCampo());
        Q_EMIT CarregouNoEscape();
    }
}

void UcInput::Lista_DblClick()
{
    QListWidgetItem *item = Lista->currentItem();
    if (Lista->count() == 0 || !item || trimBlanks(item->text()).isEmpty())
        return;
    Campo->setText(item->text());
    Campo->setFocus();
}

void UcInput::Lista_KeyPress(int keyAscii)
{
    if (keyAscii == 13) {
        QListWidgetItem *item = Lista->currentItem();
        Campo->setText(item ? item->text() : QString());
        Campo->setFocus();
    } else if (keyAscii == 27) {
        // A host that acts on Enter then sees an empty text and searches nothing.
        Campo->setText(QString());
        Campo->setFocus();
        Q_EMIT CarregouNoEnter();
    }
}

bool UcInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int ascii = key == Qt::Key_Return || key == Qt::Key_Enter ? 13
                          : key == Qt::Key_Escape                       ? 27
                                                                        : 0;
        if (ascii) {
            EventGuard::run(QStringLiteral("Lista_KeyPress"), [&] { Lista_KeyPress(ascii); });
            return true;
        }
    } else if (watched == Lista->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        EventGuard::run(QStringLiteral("Lista_DblClick"), [this] { Lista_DblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UcInput::onFocusChanged(QWidget *old, QWidget *now)
{
    const bool eraDentro = old && (old == this || isAncestorOf(old));
    const bool estaDentro = now && (now == this || isAncestorOf(now));
    if (!eraDentro || estaDentro)
        return;
    Lista->clear();
    dispoe();
    update();
    EventGuard::run(QStringLiteral("LostFocus"), [this] { Q_EMIT LostFocus(); });
}

void UcInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    dispoe();
}

void UcInput::esvaziaLista()
{
    Lista->clear();
    setListaHeight(0);
}

void UcInput::setListaHeight(double twips)
{
    m_listaHeight = twips;
    dispoe();
}

void UcInput::dispoe()
{
    const double larguraTwips = Twips::fromPixels(width());
    Campo->setGeometry(Twips::toPixels(0, 0, larguraTwips - 1, alturaCampo()));
    Lista->setGeometry(Twips::toPixels(0, ListaTop, larguraTwips, m_listaHeight));
    // The control keeps the height its host or its last list gave it, but only the field and a
    // list with codes in it are there: the rest neither paints over the host's controls below
    // nor takes their clicks.
    QRegion visivel(0, 0, width(), Campo->geometry().bottom() + 1);
    if (Lista->count() > 0)
        visivel += Lista->geometry();
    setMask(visivel);
}

double UcInput::alturaCampo() const
{
    return CampoHeight;
}

QString UcInput::textoAparado() const
{
    return trimBlanks(Campo->text());
}
