#include "core/Mod_Tools.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/DefinicoesRegionais.h"
#include "platform/values/NumberText.h"

namespace Mod_Tools {

void LerParametros(AcessoDados &bd, qint16 Linha, RecordsetPtr &rs)
{
    rs = bd.AbreRecordsetEditavel(QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = ?"), {int(Linha)});
}

Currency CalculaDescontoComposto(QString Desconto)
{
    const QString separador = DefinicoesRegionais::SeparadorDecimal();
    if (Desconto.isEmpty())
        return Currency();
    for (QChar c : std::as_const(Desconto))
        if (!QStringLiteral("0123456789.,+").contains(c))
            return Currency();
    if (separador == QLatin1String(","))
        Desconto.replace(u'.', u',');
    Currency resto(100);
    for (const QString &parte : Desconto.split(u'+')) {
        const std::optional<Currency> percentagem = parseCurrency(parte);
        if (!percentagem)
            return Currency();
        const std::optional<Currency> desconto =
            Currency::fromDouble(percentagem->toDouble() / 100.0 * resto.toDouble());
        if (!desconto)
            return Currency();
        resto -= *desconto;
    }
    const Currency total = Currency(100) - resto;
    return total < Currency() ? Currency() : total;
}

} // namespace Mod_Tools
