#include "app/client.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QTimer>

#include "account/login_controller.h"
#include "app/bootstrap.h"
#include "app/main_window_controller.h"
#include "app/session.h"
#include "app/start_window_actions.h"
#include "ui/login_window.h"

namespace app {

void applyClientLook() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
    // Preferred CJK families first; the font system falls back on its own when none is installed.
    QFont font = QApplication::font();
    font.setFamilies(
        {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), font.family()});
    font.setPointSize(10);
    QApplication::setFont(font);
}

ui::LoginWindow* startClient(const Options& options) {
    auto* login = new ui::LoginWindow;
    connectStartWindowActions(login);
    new account::LoginController(login, loginHooks([] { openMainWindow(); }));
    auto* bootstrap = new Bootstrap(login, options);
    login->show();
    QTimer::singleShot(0, bootstrap, [bootstrap] { bootstrap->run(); });
    return login;
}

}  // namespace app
