// The toolbar pictures: each one a small drawing on a 32 x 32 grid, painted at the size asked.

#include "main_window/ToolbarIcons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

using Drawing = void (*)(QPainter &);

// One palette for the drawings. Paper is opaque white, so "holes" painted with it do not let the
// button show through.
const QColor Ink(45, 55, 72);
const QColor Paper(255, 255, 255);
const QColor Line(150, 160, 175);
const QColor Blue(41, 112, 204);
const QColor Green(46, 160, 67);
const QColor Red(207, 52, 52);
const QColor Orange(240, 140, 30);
const QColor Steel(120, 132, 148);
const QColor Brown(150, 95, 50);

// Round caps and joins let separate strokes that share an end point meet without a notch.
QPen pen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner and a few lines of text.
void sheet(QPainter &p, const QRectF &r, int lines = 3)
{
    // The fold takes 30% of the width: a sheet 20 wide loses a corner of 6.
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawPath(path);
    // These two strokes complete the turned-down triangle; the outline has drawn its slanting
    // side.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(pen(Line, 1.5));
    for (int i = 0; i < lines; ++i) {
        // Text starts 4 below the fold and goes down in steps of 4. On a sheet from y 3 to 29 with
        // a fold of 6, the lines fall at 13, 17 and 21.
        const qreal y = r.top() + fold + 4 + i * 4;
        // Keeps text off the bottom edge when a sheet is too short for the lines asked.
        if (y > r.bottom() - 3)
            break;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

// A round badge in a corner, with a white sign drawn by the caller's path.
void badge(QPainter &p, const QPointF &centre, const QColor &colour)
{
    // The white rim parts the badge from the sheet beneath it, so the sheet has to be drawn first
    // and the sign last.
    p.setPen(pen(Paper, 1.5));
    p.setBrush(colour);
    p.drawEllipse(centre, 8, 8);
}

// Teeth first, then the disc over their inner ends, then a white centre. The outer save and
// restore keep the shifted origin from reaching the caller's next strokes.
void gear(QPainter &p, const QPointF &c, qreal radius, const QColor &colour)
{
    p.save();
    p.translate(c);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // With radius 10 a tooth is 4.5 wide and runs from 12.7 to 7.3 off the centre, so it overlaps
    // the disc and leaves no gap. Allow 1.27 times the radius when placing a gear.
    const qreal tooth = radius * 0.45;
    for (int i = 0; i < 8; ++i) {
        // Restoring after each tooth makes the angle count from upright; otherwise the turns would
        // add up to 0, 45, 135 and so on.
        p.save();
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-tooth / 2, -radius - tooth * 0.6, tooth, tooth * 1.2));
        p.restore();
    }
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(0, 0), radius * 0.4, radius * 0.4);
    p.restore();
}

void arrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &colour, qreal width)
{
    p.setPen(pen(colour, width));
    p.drawLine(from, to);
    // The two-argument arctangent gives the direction in any quadrant and copes with a vertical
    // arrow, where a plain slope would divide by zero.
    const qreal angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    const qreal head = width * 2.2;
    // The head is two strokes running back from the end point, 0.6 radians (about 34 degrees)
    // either side of the shaft. A width of 3 makes them 6.6 long.
    for (qreal side : {-0.6, 0.6}) {
        const QPointF tip(to.x() - head * qCos(angle + side), to.y() - head * qSin(angle + side));
        p.drawLine(to, tip);
    }
}

// 5001: a new sheet.
void novo(QPainter &p)
{
    sheet(p, QRectF(6, 3, 20, 26));
    // The plus is centred on (22, 25), across the sheet's lower right corner, so it must follow
    // the sheet.
    p.setPen(pen(Orange, 2.5));
    p.drawLine(QPointF(22, 20), QPointF(22, 30));
    p.drawLine(QPointF(17, 25), QPointF(27, 25));
}

// 5002: the equivalence search, a magnifying glass.
void pesquisar(QPainter &p)
{
    // The handle goes first so that the lens rim covers its rounded upper end.
    p.setPen(pen(Brown, 5));
    p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
    p.setPen(pen(Ink, 2.5));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(pen(Paper, 2));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: this glint
    // starts at the top and runs 70 degrees to the left.
    p.drawArc(QRectF(8, 8, 10, 10), 90 * 16, 70 * 16);
}

// 5003: a printer.
void impressora(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Paper);
    // Back to front: the body hides the foot of this sheet, and the printed page is then laid over
    // the body.
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(Steel);
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(pen(Line, 1.5));
    p.drawLine(QPointF(12, 24), QPointF(20, 24));
}

// 5004: information, an "i" on a blue disc.
void info(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
    // The stem is 4.4 wide from 13.8, which centres it on 16 under the dot.
    p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 12), 1.5, 1.5);
}

// 5005: the ERP's documents, a stack of sheets.
void documentos(QPainter &p)
{
    // The rear sheet comes first; the front one covers its lower left part, so two text lines are
    // enough here.
    sheet(p, QRectF(11, 2, 17, 22), 2);
    sheet(p, QRectF(4, 8, 17, 22), 3);
}

// 5006: a diskette.
void gravar(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(225, 230, 238));
    p.drawRect(QRectF(8, 18, 16, 10));
}

// 5007: an open folder.
void pasta(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 210, 100));
    // The front flap shares the back's bottom edge but its top is shifted right to 30, which makes
    // the folder look open.
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(8, 15);
    front.lineTo(30, 15);
    front.lineTo(27, 27);
    front.closeSubpath();
    p.drawPath(front);
}

// 5008: a calendar page.
void calendario(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(4, 6, 24, 22), 2, 2);
    p.setBrush(Red);
    p.drawRect(QRectF(4, 6, 24, 6));
    // Without an outline the 3 x 2.6 cells keep their gaps. Steps of 5.5 and 4.3 end the last cell
    // at (26.5, 26.2), inside the page.
    p.setPen(Qt::NoPen);
    p.setBrush(Line);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(7 + col * 5.5, 15 + row * 4.3, 3, 2.6));
}

// 5009: the customer card, a person.
void cliente(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16, 10), 6.5, 6.5);
    QPainterPath body;
    body.moveTo(4, 30);
    // Both control points lie at y 19, yet the curve peaks at 21.75, which leaves a gap below the
    // head, whose lowest point is 16.5.
    body.cubicTo(4, 19, 28, 19, 28, 30);
    body.closeSubpath();
    p.drawPath(body);
}

// 5010: a supplier, a factory.
void fornecedor(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Steel);
    QPainterPath path;
    // One outline makes two sawtooth roofs and then the chimney, so no inner walls are drawn
    // between them.
    path.moveTo(3, 28);
    path.lineTo(3, 14);
    path.lineTo(10, 18);
    path.lineTo(10, 14);
    path.lineTo(17, 18);
    path.lineTo(17, 6);
    path.lineTo(22, 6);
    path.lineTo(22, 28);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(190, 198, 210));
    p.drawRect(QRectF(22, 16, 7, 12));
}

// 5011: a bar chart.
void grafico(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    // The bars end at y 27, just clear of the axis stroke at 28. To change a bar's height, move
    // its top by the same amount.
    p.drawRect(QRectF(8, 16, 5, 11));
    p.setBrush(Green);
    p.drawRect(QRectF(15, 9, 5, 18));
    p.setBrush(Orange);
    p.drawRect(QRectF(22, 19, 5, 8));
}

// 5012: coins.
void moedas(QPainter &p)
{
    p.setPen(pen(Brown, 1.5));
    p.setBrush(QColor(245, 200, 60));
    // Bottom coin first, at y 20, 14 and 8: each is 8 high and rises 6, so the upper one covers 2
    // of the one below.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(6, 20 - i * 6, 20, 8));
}

// 5013: a key.
void chave(QPainter &p)
{
    p.setPen(pen(QColor(200, 150, 30), 4));
    // No fill, so the key's bow stays an open ring.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 12), 6, 6);
    p.drawLine(QPointF(15, 16), QPointF(28, 28));
    p.drawLine(QPointF(24, 24), QPointF(20, 28));
}

// 5020: the article card, a part.
void artigo(QPainter &p)
{
    gear(p, QPointF(16, 16), 10, Steel);
}

// 5021: equivalences, two parts that stand for each other.
void equivalencia(QPainter &p)
{
    // At radius 5.5 the teeth reach about 7 units, so the two gears fill opposite corners and the
    // arrows use the other two.
    gear(p, QPointF(9, 9), 5.5, Steel);
    gear(p, QPointF(23, 23), 5.5, Orange);
    arrow(p, QPointF(6, 24), QPointF(15, 24), Blue, 2);
    arrow(p, QPointF(26, 8), QPointF(17, 8), Blue, 2);
}

// 5030: add a price consultation.
void adicionar(QPainter &p)
{
    sheet(p, QRectF(3, 2, 18, 24));
    badge(p, QPointF(22, 22), Green);
    p.setPen(pen(Paper, 2.5));
    p.drawLine(QPointF(22, 17.5), QPointF(22, 26.5));
    p.drawLine(QPointF(17.5, 22), QPointF(26.5, 22));
}

// 5031: remove a price consultation.
void remover(QPainter &p)
{
    sheet(p, QRectF(3, 2, 18, 24));
    badge(p, QPointF(22, 22), Red);
    p.setPen(pen(Paper, 2.5));
    p.drawLine(QPointF(17.5, 22), QPointF(26.5, 22));
}

// 5990: serving a customer, a conversation.
void atendimento(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(QColor(200, 225, 250));
    QPainterPath first;
    first.addRoundedRect(QRectF(2, 3, 20, 13), 4, 4);
    first.moveTo(6, 15);
    first.lineTo(5, 21);
    first.lineTo(11, 15.5);
    // Joins bubble and tail into one outline; drawn unjoined, the bubble's edge would cut across
    // the tail. The tail starts at y 15, inside the bubble, so that the two overlap.
    p.drawPath(first.simplified());
    p.setBrush(QColor(210, 240, 210));
    QPainterPath second;
    second.addRoundedRect(QRectF(11, 13, 19, 12), 4, 4);
    second.moveTo(25, 24);
    second.lineTo(27, 30);
    second.lineTo(21, 24.5);
    p.drawPath(second.simplified());
}

// 5996: supplier orders, a lorry.
void encomendas(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Orange);
    p.drawRect(QRectF(2, 8, 18, 14));
    p.setBrush(Blue);
    QPainterPath cab;
    cab.moveTo(20, 12);
    cab.lineTo(26, 12);
    cab.lineTo(30, 17);
    cab.lineTo(30, 22);
    cab.lineTo(20, 22);
    cab.closeSubpath();
    p.drawPath(cab);
    // The wheels come last, since they overlap the lower edge of the load and the cab at y 22.
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8, 24), 3.5, 3.5);
    p.drawEllipse(QPointF(25, 24), 3.5, 3.5);
}

// 5997: purchase needs, a clipboard with a list.
void necessidades(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Brown);
    p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(8, 8, 16, 19));
    p.setBrush(Steel);
    p.drawRoundedRect(QRectF(11, 2, 10, 5), 1.5, 1.5);
    for (int i = 0; i < 3; ++i) {
        // Rows at 12, 17 and 22, each with a two-stroke tick and its line of text.
        const qreal y = 12 + i * 5;
        p.setPen(pen(Green, 1.8));
        p.drawLine(QPointF(10, y), QPointF(11.5, y + 1.5));
        p.drawLine(QPointF(11.5, y + 1.5), QPointF(14, y - 1.5));
        p.setPen(pen(Line, 1.5));
        p.drawLine(QPointF(16, y), QPointF(22, y));
    }
}

// 5998: clear the screen, an eraser.
void limpa(QPainter &p)
{
    // The eraser is laid out flat around the origin and turned as a whole, so its halves keep
    // meeting at x 1. The restore comes before the line below, which must stay level.
    p.save();
    p.translate(16, 15);
    p.rotate(-40);
    p.setPen(pen(Ink, 1.5));
    p.setBrush(QColor(240, 130, 150));
    p.drawRoundedRect(QRectF(-12, -6, 13, 12), 2, 2);
    p.setBrush(QColor(120, 170, 230));
    p.drawRoundedRect(QRectF(1, -6, 11, 12), 2, 2);
    p.restore();
    p.setPen(pen(Line, 1.5));
    p.drawLine(QPointF(4, 29), QPointF(28, 29));
}

// 5999: leave, a door with an arrow out of it.
void sair(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(QColor(225, 230, 238));
    p.drawRect(QRectF(3, 3, 16, 26));
    p.setBrush(Brown);
    QPainterPath door;
    // The hinge side matches the frame, while the free edge runs from 6 down to 31, below the
    // frame's 29, so the door seems to swing towards the viewer.
    door.moveTo(3, 3);
    door.lineTo(13, 6);
    door.lineTo(13, 31);
    door.lineTo(3, 29);
    door.closeSubpath();
    p.drawPath(door);
    arrow(p, QPointF(16, 16), QPointF(29, 16), Green, 3);
}

// The desk's own picture: a part (a gear) on the shop's counter, in the toolbar's colours.
void desk(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Steel);
    p.drawRect(QRectF(5, 22, 22, 4));
    // The gear's teeth end near y 21.3, just above the counter at 22.
    gear(p, QPointF(16, 13), 6.5, Orange);
}

// Keeps the drawing function instead of a bitmap and runs it afresh for the size requested, so
// pictures stay sharp at any scale.
class PaintedIcon : public QIconEngine
{
public:
    explicit PaintedIcon(Drawing drawing) : m_drawing(drawing) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Goes through pixmap so that the greying of disabled icons is done in one place.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; without this the area around the drawing would show
        // rubbish.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is greyed or converted; an image
            // should not be replaced while a painter is active on it.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Maps the 32-unit grid to the size asked: 48 pixels give a factor of 1.5. Width and
            // height scale separately, so a size that is not square stretches the picture.
            p.scale(size.width() / 32.0, size.height() / 32.0);
            m_drawing(p);
        }
        // The other modes, and the on/off state, use the plain picture.
        if (mode == QIcon::Disabled)
            greyOut(image);
        return QPixmap::fromImage(image);
    }

    // QIcon asks for a copy when a shared icon is about to change, and the new engine belongs to
    // whoever asked.
    QIconEngine *clone() const override { return new PaintedIcon(m_drawing); }

private:
    // A disabled button must read as unavailable: grey and faint.
    static void greyOut(QImage &image)
    {
        // Premultiplied pixels carry colours already scaled by alpha; the plain format lets grey
        // and alpha be set independently below.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                // Alpha drops to two fifths, multiplying before the integer division: 255 becomes
                // 102, and transparent pixels stay at 0.
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
            }
        }
    }

    Drawing m_drawing;
};

} // namespace

namespace ToolbarIcons {

// Builds a new set of icons per call, keyed by the picture's number because the numbers have gaps.
QHash<int, QIcon> imlToolbarIcons()
{
    const std::pair<int, Drawing> drawings[] = {
        {5001, novo},       {5002, pesquisar},   {5003, impressora},   {5004, info},
        {5005, documentos}, {5006, gravar},      {5007, pasta},        {5008, calendario},
        {5009, cliente},    {5010, fornecedor},  {5011, grafico},      {5012, moedas},
        {5013, chave},      {5020, artigo},      {5021, equivalencia}, {5030, adicionar},
        {5031, remover},    {5990, atendimento}, {5996, encomendas},   {5997, necessidades},
        {5998, limpa},      {5999, sair},
    };
    QHash<int, QIcon> icons;
    // QIcon takes ownership of the engine, so nothing here deletes it.
    for (const auto &[id, drawing] : drawings)
        icons.insert(id, QIcon(new PaintedIcon(drawing)));
    return icons;
}

// Kept apart from the numbered set, so it has no key there.
QIcon deskIcon()
{
    return QIcon(new PaintedIcon(desk));
}

} // namespace ToolbarIcons
