/*
 * Decides whether this process may use a store directory and, if another has it, reaches that one.
 * StoreClaim tries a non-blocking file lock; a start that finds it held then asks over the session
 * bus and, failing that, the socket, again and again until an answer or the deadline, and the
 * outcome becomes a message and an exit code. Both sides work out the bus name and socket path
 * from the directory alone, so they meet without exchanging anything first.
 */
#include "app/store_claim.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "store/field_file.h"

namespace app {
namespace {
const QString kLockName = QStringLiteral(".client-lock");
const QString kSocketName = QStringLiteral(".client-socket");
constexpr int kRetryMs = 50;

// Waits for `events` on `fd` until `deadline`; false when it passed first.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        // Worked out anew on each pass, so a signal does not restart the full wait. A negative
        // timeout would make poll wait without limit.
        const int left = static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
        const int ready = ::poll(&p, 1, left);
        // A hang-up or socket error also ends up here; the recv that follows brings it to light.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// The store directory's own digest: both starts draw it from the directory itself, however it was written.
QString storeDigest(const QString& storeDir) {
    // Resolves symbolic links and relative parts, so different spellings of one directory share a
    // digest. The result is empty for a missing directory, and then the path is hashed as written.
    const QString canonical = QDir(storeDir).canonicalPath();
    return QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? storeDir : canonical),
                                                        QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(24));
}

// The match is exact, newline included: a cut-off "show" or "shown" without its newline counts as
// no answer.
HandOver answerOf(const QByteArray& answer) {
    if (answer == kShownAnswer) return HandOver::Shown;
    if (answer == kClosingAnswer) return HandOver::Closing;
    return HandOver::NoAnswer;
}

// One attempt over the session bus: NoAnswer when there is no bus or nobody owns the store's name.
HandOver askOverBus(const QDBusConnection& bus, const QString& name, const QDeadlineTimer& deadline) {
    QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(kHandOverPath),
                                                       QLatin1String(kHandOverInterface), QStringLiteral("Show"));
    // Otherwise the bus might try to launch a service for the name, when only a client already
    // running matters.
    call.setAutoStartService(false);
    const int left = static_cast<int>(qMax<qint64>(1, deadline.remainingTime()));
    const QDBusMessage reply = bus.call(call, QDBus::Block, left);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return HandOver::NoAnswer;
    // The bus reply carries no newline, so one is added to fit the socket's answers.
    return answerOf(reply.arguments().constFirst().toString().toLatin1() + '\n');
}

// One attempt over the socket: connect, send the request, read the answer. NoAnswer on any failure.
HandOver askOnce(const QByteArray& path, const QDeadlineTimer& deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly shorter, to leave room for the terminating zero, which the zeroed structure already
    // supplies after the copy.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return HandOver::NoAnswer;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return HandOver::NoAnswer;
    HandOver outcome = HandOver::NoAnswer;
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // this process. The "- 1" leaves out the literal's terminating zero, so five bytes are sent.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, kShowRequest, sizeof kShowRequest - 1, MSG_NOSIGNAL) ==
            static_cast<ssize_t>(sizeof kShowRequest - 1)) {
        QByteArray answer;
        char buffer[64];
        // A stream may deliver "sho" and "wn\n" separately, so pieces are gathered until the
        // newline, the end of the stream or the deadline.
        while (!answer.contains('\n') && waitFor(fd, POLLIN, deadline)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            answer.append(buffer, got);
        }
        outcome = answerOf(answer);
    }
    ::close(fd);
    return outcome;
}
}  // namespace

StoreClaim::StoreClaim(const QString& storeDir) {
    if (!store::fs::makeDirectoryPath(storeDir)) return;
    const QByteArray path = QFile::encodeName(QDir(storeDir).filePath(kLockName));
    // The lock counts, not the file's existence, so a file left by an earlier run does no harm.
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding the
    // lock on.
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    int locked;
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    // errno is read before close, which may overwrite it. Only EWOULDBLOCK means another holder;
    // other failures, such as a file system without locks, leave the store unavailable.
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

StoreClaim::~StoreClaim() {
    // Closing the descriptor releases the lock, so the object has to live as long as the store is
    // in use.
    if (fd_ >= 0) ::close(fd_);
}

QString handOverSocketPath(const QString& storeDir) {
    const QString inStore = QDir(storeDir).absoluteFilePath(kSocketName);
    // Measured in encoded bytes, not characters, and with the same limit as the connecting side:
    // in UTF-8 岚鹊 alone takes six.
    if (QFile::encodeName(inStore).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path))) return inStore;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    return runtime + QStringLiteral("/lanque-") + storeDigest(storeDir);
}

QString handOverBusName(const QString& storeDir) {
    // An element of a bus name may not begin with a digit, which a hex digest can, hence the
    // letters in front.
    return QStringLiteral("org.lanque.Client1.Store_") + storeDigest(storeDir);
}

// Failed attempts are repeated after a short pause, since the lock can be held before its owner
// answers. A wait of 0 has expired at once and makes no attempt.
HandOver askRunningClientToShow(const QString& storeDir, int waitMs) {
    const QByteArray path = QFile::encodeName(handOverSocketPath(storeDir));
    const QString name = handOverBusName(storeDir);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        // The running client answers on one of the two: the bus when it found one, else the socket.
        HandOver outcome = bus.isConnected() ? askOverBus(bus, name, deadline) : HandOver::NoAnswer;
        if (outcome == HandOver::NoAnswer) outcome = askOnce(path, deadline);
        if (outcome != HandOver::NoAnswer) return outcome;
        ::usleep(kRetryMs * 1000);
    }
    return HandOver::NoAnswer;
}

QString handOverReport(const QString& storeDir, HandOver outcome) {
    switch (outcome) {
        case HandOver::Shown:
            return QStringLiteral("岚鹊 用户端已在运行（数据目录 %1），已把它的窗口带到前面。\n").arg(storeDir);
        case HandOver::Closing:
            return QStringLiteral("岚鹊 用户端正在关闭并释放号码（数据目录 %1），请稍后再启动。\n").arg(storeDir);
        case HandOver::NoAnswer:
            break;
    }
    return QStringLiteral("另一个岚鹊 用户端正在使用数据目录 %1，但没有应答；本次不启动。\n").arg(storeDir);
}

// Only a window brought to the front counts as success; closing and silence both give 1.
int handOverExitCode(HandOver outcome) {
    return outcome == HandOver::Shown ? 0 : 1;
}

}  // namespace app
