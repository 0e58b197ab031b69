#include "app/client.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "account/login_controller.h"
#include "app/bootstrap.h"
#include "app/end_signals.h"
#include "app/main_window_controller.h"
#include "app/session.h"
#include "app/login_hooks.h"
#include "app/start_window_actions.h"
#include "scripting/scripting_switch.h"
#include "ui/accessible_names.h"
#include "ui/first_paint.h"
#include "ui/screen_fit.h"
#include "account/login_window.h"

namespace app {

bool installChineseTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void applyClientLook() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
    ui::trimPaddedNames();
    ui::keepWindowsOnScreen();
    // Preferred CJK families first; the font system falls back on its own when none is installed.
    QFont font = QApplication::font();
    font.setFamilies(
        {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), font.family()});
    font.setPointSize(10);
    QApplication::setFont(font);
}

namespace {
account::LoginWindow* newLoginWindow() {
    auto* login = new account::LoginWindow;
    connectStartWindowActions(login);
    new account::LoginController(login, loginHooks([] { openMainWindow(); }));
    return login;
}
}  // namespace

account::LoginWindow* openLoginWindow() {
    account::LoginWindow* login = newLoginWindow();
    applyLoginWindowTexts(login);
    login->setStartupBusy(QString());
    login->show();
    login->activateWindow();
    return login;
}

account::LoginWindow* startClient(const Options& options) {
    new EndSignals(endClient, QCoreApplication::instance());
    account::LoginWindow* login = newLoginWindow();
    // Started before the window shows: its requests run on the I/O thread while the window is laid out and
    // painted, so the first paint mostly finds start-up done, and the window never shows controls enabled
    // that start-up then disables.
    (new Bootstrap(login, options))->start();
    login->show();
    // The session-bus name is the client's from the login window on: a script learns "not logged in", not
    // "no client". Its registration waits for the window's first paint, which does not need it.
    ui::afterFirstPaint(login, [] { scripting::clientService(); });
    return login;
}

}  // namespace app
