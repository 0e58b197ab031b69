#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "app/client.h"
#include "app/hand_over_server.h"
#include "app/options.h"
#include "app/store_claim.h"

namespace {
// How long a later start waits for the running client's answer.
constexpr int kHandOverWaitMs = 1500;
}  // namespace

int main(int argc, char** argv) {
    // Options are read before the GUI starts, so --help and a bad value work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const app::ParsedOptions parsed = app::parseOptions(arguments);
    if (parsed.exitCode) {
        std::fputs(parsed.output.toLocal8Bit().constData(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    // One client per store: a later start hands over to the running one before it opens anything.
    const QString storeDir = parsed.options.storeDir;
    const app::StoreClaim claim(storeDir);
    if (claim.state() == app::StoreClaim::State::HeldElsewhere) {
        // Without a display: the hand-over's bus call needs only the core application.
        const QCoreApplication core(argc, argv);
        const app::HandOver outcome = app::askRunningClientToShow(storeDir, kHandOverWaitMs);
        std::fputs(app::handOverReport(storeDir, outcome).toLocal8Bit().constData(), stderr);
        return app::handOverExitCode(outcome);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lanque"));
    app::options() = parsed.options;
    app::installChineseTranslations();
    app::applyClientLook();
    account::LoginWindow* login = app::startClient(parsed.options);
    if (claim.state() == app::StoreClaim::State::Held) app::answerLaterStarts(login, storeDir);
    return QApplication::exec();
}
