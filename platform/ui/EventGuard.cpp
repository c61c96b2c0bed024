// The handlers' guard: whatever escapes a handler ends in the standard error box.

#include "platform/ui/EventGuard.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"

#include <exception>

namespace EventGuard {

bool run(const QString &handlerName, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const AppError &error) {
        MostraErro(handlerName, error);
    } catch (const std::exception &error) {
        MostraErro(handlerName, AppError::Unspecified, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        MostraErro(handlerName, AppError::Unspecified, QStringLiteral("Erro desconhecido."));
    }
    return false;
}

} // namespace EventGuard
