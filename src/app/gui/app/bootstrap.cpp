#include "app/bootstrap.h"


#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "account/password_keyring.h"
#include "account/remembered_login.h"
#include "app/host_wire.h"
#include "app/process.h"
#include "app/session.h"
#include "net/api_url.h"
#include "net/http_request.h"
#include "net/cookie_store.h"
#include "net/text_routines.h"
#include "store/client_store.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "account/login_window.h"
#include "ui/ask.h"
#include "notices/desktop_notices.h"
#include "app/updater_window.h"

namespace app {

namespace {
const QString kProductName = QStringLiteral("岚鹊");
const QString kVersionMarker = QStringLiteral("1.8");
const QString kDisplayVersion = QStringLiteral(LANQUE_DISPLAY_VERSION);
}  // namespace

Bootstrap::Bootstrap(account::LoginWindow* window, Options options)
    : QObject(window), window_(window), options_(std::move(options)) {}

void Bootstrap::start() {
    window_->setStartupBusy(QStringLiteral("正在连接服务器，请稍候…"));
    applyFixedTexts();
    connect(window_->retryButton, &QPushButton::clicked, this, [this] {
        window_->setStartupBusy(QStringLiteral("正在连接服务器，请稍候…"));
        tasks_.start(run(this, options_));
    });
    tasks_.start(run(this, options_));
}

void Bootstrap::offerRetry() {
    window_->setStartupFailed(QStringLiteral("无法连接服务器。"));
    Q_EMIT finished(Outcome::Unreachable);
}

namespace {
// Any answer of the login service's port counts, whatever it says: the request carries no account.
net::Awaitable<bool> fallbackApiHostAnswers(const Options& options) {
    const QString address =
        net::ServiceAddresses::onHost(options.fallbackApiHost, options.portOffset)[net::Service::Address82];
    co_return (co_await net::getAnswer(QStringLiteral("http://") + address + QStringLiteral("/"))).answered;
}
}  // namespace

kernel::Work<void> Bootstrap::run(QPointer<Bootstrap> self, Options options) {
    QString webHost = webHostFromList(co_await net::getText(options.serverListUrl));
    if (webHost.isEmpty()) webHost = webHostFromList(co_await net::getText(options.backupServerListUrl));
    if (webHost.isEmpty()) webHost = options.fallbackWebHost;
    // Posted, not awaited: the file requests need nothing from the GUI thread, which may still be building
    // and painting the window meanwhile.
    kernel::postTo(self, [webHost](Bootstrap& b) { b.useWebHost(webHost); });

    HostFiles files;
    files.contactId = co_await net::getText(net::webFileUrl(webHost, QStringLiteral("/1/qq.txt")));
    files.notice =
        net::percentDecode(co_await net::getText(net::webFileUrl(webHost, QStringLiteral("/1/denglugonggao.txt"))));
    const net::TextAnswer ipFile = co_await net::getAnswer(net::webFileUrl(webHost, QStringLiteral("/1/ip.txt")));
    files.apiHost = apiHostFromFile(ipFile.text);
    if (files.apiHost.isEmpty()) {
        files.apiHost = options.fallbackApiHost;
        // A silent web host leaves the fallback API host, which may well be up: the platform is reachable
        // when it answers anything at all. Only when it is silent too is there nothing to log in to, and
        // the window offers to try again instead.
        if (!ipFile.answered && !(co_await fallbackApiHostAnswers(options))) {
            co_await ui::ask(QStringLiteral("主服务器和备用服务器均连接失败！请检查网络后点击“重试”。"));
            co_await kernel::onGui(self, [](Bootstrap& b) { b.offerRetry(); });
            co_return;
        }
        co_await ui::ask(QStringLiteral("主服务器连接失败！已连接备用服务器！"));
    }
    files.versionFile = co_await net::getText(net::webFileUrl(webHost, QStringLiteral("/1/yhdbb.txt")));
    // Lambdas with captures are named before they are awaited: GCC 12 destroys the captures of a lambda
    // written inside a co_await expression twice.
    const auto finish = [files](Bootstrap& b) { b.finish(files); };
    co_await kernel::onGui(self, finish);
}

void Bootstrap::applyFixedTexts() {
    Session& s = session();
    s.versionMarker = kVersionMarker;
    s.productName = kProductName;
    s.storeDir = options_.storeDir;
    notices::setNoticeSender(s.productName);
    applyLoginWindowTexts(window_);
}

void applyLoginWindowTexts(account::LoginWindow* window) {
    const Session& s = session();
    window->setWindowTitle(QStringLiteral("【") + s.productName + QStringLiteral("】 用户端 ") +
                           kDisplayVersion);
    // Without the seven spaces of padding in front: a screen reader reads a combo box by its current text,
    // and would begin with them.
    window->lineCombo->addItem(s.productName + QStringLiteral("美国服务器"));
    window->agreementLink->setText(s.productName + QStringLiteral("用户协议"));
}

void Bootstrap::useWebHost(const QString& webHost) {
    session().webHost = webHost;
    startHousekeeping();
}

void Bootstrap::startHousekeeping() {
    if (housekeeping_) return;  // a retry of the start-up finds it running
    housekeeping_ = true;
    // A leftover update marker next to the executable is removed while the login window is open.
    QTimer* timer = window_->housekeepingTimer;
    const QString marker =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".gx"));
    connect(timer, &QTimer::timeout, timer, [marker] { QFile::remove(marker); });
    timer->start(100);
    window_->lineCombo->setCurrentIndex(0);
}

void Bootstrap::finish(const HostFiles& files) {
    Session& s = session();
    s.serviceContactId = files.contactId;
    s.loginNotice = files.notice;
    s.apiHost = files.apiHost;
    if (!versionFileMatches(files.versionFile, s.versionMarker)) {
        showUpdater();
        return;
    }
    if (!store::makeStoreDirectoryPrivate(s.storeDir))
        ui::showMessage(QStringLiteral("无法将数据目录设为仅本人可读写：") + s.storeDir +
                        QStringLiteral("\n请检查该目录的所有者和权限。"));
    store::prepareClientStore(s.storeDir);
    net::setCookieStoreFile(s.storeDir + QStringLiteral("/cookies.txt"));
    s.services = net::ServiceAddresses::onHost(s.apiHost, options_.portOffset);
    prefillRememberedLogin();
    window_->setStartupBusy(QString());
    Q_EMIT finished(Outcome::Ready);
}

void Bootstrap::showUpdater() {
    const QString downloadPage = platformAccess().webUrl(QStringLiteral("/1/gengxindizhi.html"));
    auto* updater = new app::UpdaterWindow(downloadPage, window_);
    updater->setAttribute(Qt::WA_DeleteOnClose);
    connect(updater->openButton, &QPushButton::clicked, updater, [downloadPage] {
        ui::openWebLink(downloadPage);
        // The browser gets a moment to take the page before the client ends.
        QTimer::singleShot(1000, QCoreApplication::instance(), [] { terminateSelf(); });
    });
    // Every way out of the updater ends the client: closing it closes the login window.
    connect(updater, &QDialog::finished, this, [this] {
        Q_EMIT finished(Outcome::UpdateRequired);
        if (window_) window_->close();
    });
    updater->open();
}

void Bootstrap::prefillRememberedLogin() {
    const account::RememberedLogin remembered = account::readRememberedLogin(session().storeDir);
    if (remembered.clearBoxes) {
        window_->userNameEdit->clear();
        window_->passwordEdit->clear();
    } else if (remembered.fill) {
        window_->userNameEdit->setText(remembered.userName);
        window_->passwordEdit->setText(remembered.password);
    }
    if (!remembered.inKeyring) return;
    // The keyring answers later; its password goes only into boxes the user has not changed meanwhile.
    const QString userName = remembered.userName;
    account::readKeyringPassword(userName, window_, [w = window_, userName, storeDir = session().storeDir](
                                                        const account::KeyringRead& read) {
        if (read.outcome == account::KeyringRead::Outcome::NoService) {
            w->keyringNotice->setText(account::keyringUnreadableText(storeDir));
            w->keyringNotice->show();
            return;
        }
        if (read.outcome != account::KeyringRead::Outcome::Found) return;
        if (w->userNameEdit->text() == userName && w->passwordEdit->text().isEmpty())
            w->passwordEdit->setText(read.password);
    });
}

}  // namespace app
