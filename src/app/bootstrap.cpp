#include "app/bootstrap.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "account/remembered_login.h"
#include "app/process.h"
#include "app/session.h"
#include "kernel/waiting.h"
#include "net/api_url.h"
#include "net/cookie_store.h"
#include "net/text_routines.h"
#include "store/client_store.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "ui/login_window.h"
#include "ui/message_box.h"
#include "ui/updater_window.h"

namespace app {

namespace {
const QString kProductName = QStringLiteral("岚鹊");
const QString kVersionMarker = QStringLiteral("1.8");
const QString kDisplayVersion = QStringLiteral("1.9.2");
}  // namespace

Bootstrap::Bootstrap(ui::LoginWindow* window, Options options)
    : QObject(window), window_(window), options_(std::move(options)) {}

Bootstrap::Outcome Bootstrap::run() {
    window_->setStartupBusy(QStringLiteral("正在连接服务器，请稍候…"));
    applyFixedTexts();
    findWebHost();
    if (!window_) return Outcome::WindowClosed;
    startHousekeeping();
    readHostFiles();
    if (!window_) return Outcome::WindowClosed;
    if (!versionMatches()) {
        if (!window_) return Outcome::WindowClosed;
        showUpdater();
        return Outcome::UpdateRequired;
    }
    store::prepareClientStore(session().storeDir);
    net::setCookieStoreFile(session().storeDir + QStringLiteral("/cookies.txt"));
    deriveServiceAddresses();
    prefillRememberedLogin();
    window_->setStartupBusy(QString());
    return Outcome::Ready;
}

void Bootstrap::applyFixedTexts() {
    Session& s = session();
    s.versionMarker = kVersionMarker;
    s.productName = kProductName;
    s.storeDir = options_.storeDir;
    applyLoginWindowTexts(window_);
}

void applyLoginWindowTexts(ui::LoginWindow* window) {
    const Session& s = session();
    window->setWindowTitle(QStringLiteral("【") + s.productName + QStringLiteral("】 用户端 ") +
                           kDisplayVersion);
    // The item is appended, so calling this twice on one window would list the line twice.
    window->lineCombo->addItem(QStringLiteral("       ") + s.productName + QStringLiteral("美国服务器"));
    window->agreementLink->setText(s.productName + QStringLiteral("用户协议"));
}

void Bootstrap::findWebHost() {
    Session& s = session();
    s.webHost = kernel::fetchText(options_.serverListUrl);
    if (s.webHost.isEmpty() && window_) s.webHost = kernel::fetchText(options_.backupServerListUrl);
    if (s.webHost.isEmpty()) s.webHost = options_.fallbackWebHost;
}

void Bootstrap::startHousekeeping() {
    // A leftover update marker next to the executable is removed while the login window is open.
    QTimer* timer = window_->housekeepingTimer;
    // For an executable named "client" the marker is "client.gx" in the same directory.
    const QString marker =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".gx"));
    // The timer is also the context object, so the connection ends with it. It fires every 100 ms;
    // when no marker exists, QFile::remove just returns false.
    connect(timer, &QTimer::timeout, timer, [marker] { QFile::remove(marker); });
    timer->start(100);
    window_->lineCombo->setCurrentIndex(0);
}

void Bootstrap::readHostFiles() {
    Session& s = session();
    s.serviceContactId = kernel::fetchText(platformAccess().webUrl(QStringLiteral("/1/qq.txt")));
    if (!window_) return;
    s.loginNotice = net::percentDecode(
        kernel::fetchText(platformAccess().webUrl(QStringLiteral("/1/denglugonggao.txt"))));
    if (!window_) return;
    QString host = kernel::fetchText(platformAccess().webUrl(QStringLiteral("/1/ip.txt")));
    if (!window_) return;
    if (host.isEmpty()) {
        host = options_.fallbackApiHost;
        ui::showMessage(QStringLiteral("主服务器连接失败！已连接备用服务器！"));
    }
    s.apiHost = host;
}

bool Bootstrap::versionMatches() {
    return versionFileMatches(kernel::fetchText(platformAccess().webUrl(QStringLiteral("/1/yhdbb.txt"))),
                              session().versionMarker);
}

void Bootstrap::showUpdater() {
    const QString downloadPage = platformAccess().webUrl(QStringLiteral("/1/gengxindizhi.html"));
    ui::UpdaterWindow updater(downloadPage, window_);
    connect(updater.openButton, &QPushButton::clicked, &updater, [downloadPage] {
        ui::openWebLink(downloadPage);
        kernel::delayPumping(1000);
        terminateSelf();
    });
    updater.exec();
    // Every way out of the updater ends the client: closing it destroys the login window.
    if (window_) window_->close();
}

void Bootstrap::deriveServiceAddresses() {
    app::deriveServiceAddresses(session(), options_.portOffset);
}

void Bootstrap::prefillRememberedLogin() {
    // A record without "|" sets neither flag, and both boxes stay as they are. When a sealed
    // password cannot be opened, the name is still filled in and the password box is set to empty
    // text.
    const account::RememberedLogin remembered = account::readRememberedLogin(session().storeDir);
    if (remembered.clearBoxes) {
        window_->userNameEdit->clear();
        window_->passwordEdit->clear();
    } else if (remembered.fill) {
        window_->userNameEdit->setText(remembered.userName);
        window_->passwordEdit->setText(remembered.password);
    }
}

}  // namespace app
