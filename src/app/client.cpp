#include "app/client.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QTimer>

#include "account/login_controller.h"
#include "app/bootstrap.h"
#include "app/main_window_controller.h"
#include "app/start_window_actions.h"
#include "ui/login_window.h"

namespace app {

void applyClientLook() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")}) {
        if (families.contains(family)) {
            QFont font(family);
            font.setPointSize(10);
            QApplication::setFont(font);
            break;
        }
    }
}

ui::LoginWindow* startClient(const Options& options) {
    auto* login = new ui::LoginWindow;
    connectStartWindowActions(login);
    new account::LoginController(login, [] { openMainWindow(); });
    auto* bootstrap = new Bootstrap(login, options);
    login->show();
    QTimer::singleShot(0, bootstrap, [bootstrap] { bootstrap->run(); });
    return login;
}

}  // namespace app
