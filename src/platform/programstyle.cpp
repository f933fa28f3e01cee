/*
 * Answers requests for the two toolbar-extension icons with a null icon and passes every other to
 * the base style.
 */
#include "platform/programstyle.h"

namespace melvora {

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace melvora
