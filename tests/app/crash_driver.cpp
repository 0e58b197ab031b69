// A client process for the crash test: the main window of a signed-in user against a platform given on
// the command line, as after login. Each line it prints on stdout is one fact for the test.
//
//   --rent OLD YOUNG  rents OLD numbers on channel 1 dated back by $LANQUE_TEST_RENTED_AGO seconds of
//                     the test clock, then YOUNG numbers now, then one number on channel 2; prints
//                     "rented <number>" for each of channel 1 and "rented2 <number>", then "ready", and waits
//                     to be killed. Its loops are stopped first, so the old numbers are still held when it
//                     dies.
//   --rent-unanswered starts renting one number on channel 1 and prints "renting"; the test holds the
//                     platform's answer and kills the process while the request waits for it.
//   --recover         waits for the recovery at login and for a code on every listed number; prints
//                     "line <the recovery line>", "listed <number> <code>" for each row of channel 1 and
//                     "listed2 …" for channel 2, "unanswered <line>" for each line the user is told of
//                     rent requests without an answer, then "recovered", and runs until an end signal
//                     closes it the normal way.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QtTest>
#include <cstdio>

#include "app/end_signals.h"
#include "app/main_window_controller.h"
#include "renting/rental_recorder.h"
#include "renting/session.h"
#include "app/session.h"
#include "journal/rental_journal.h"
#include "kernel/tasks.h"
#include "wait_for_work.h"
#include "receive/acquisition.h"
#include "receive/channel1_controller.h"
#include "receive/channel1_setup.h"
#include "receive/list_actions.h"
#include "receive/channel23_acquisition.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "store/client_store.h"
#include "test_clock.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"
#include "journal_test_support.h"
#include "ui/message_box.h"

namespace {
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QString option(const QStringList& args, const QString& name) {
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

void rent(app::MainWindowController* c, int count) {
    const receive::ReceiveChannel channel = c->channel1->listActions()->channel();
    receive::RentOrder order = receive::rentOrder(c->window()->channel1, channel);
    order.count = count;
    order.listed.clear();  // the numbers rented before stay rented
    kernel::Tasks run(c->window());
    run.start(receive::acquireNumbers(channel, order));
    testsupport::waitForWork();
}

// One number of the channel-2 demo project.
void rentOnChannel2(app::MainWindowController* c) {
    receive::Channel23RentOrder order;
    order.which = receive::Channel23::Two;
    order.target = receive::channel2Target(QStringLiteral("[3001]游戏甲 - {价格}：0.60"));
    order.loopMode = QStringLiteral("1");
    order.count = 1;
    const receive::ReceiveChannel channel = c->channel2->listActions()->channel();
    kernel::Tasks run(c->window());
    run.start(receive::rentChannel23Numbers(channel, order));
    testsupport::waitForWork();
}

bool allCoded(const receive::RentalList* list) {
    for (const receive::Rental& r : list->snapshot())
        if (r.code.isEmpty()) return false;
    return true;
}

bool chooseChannel1Project(app::MainWindowController* c) {
    receive::Channel1Panel* panel = c->window()->channel1;
    if (!waitFor([&] { return panel->favourites->findText("[1001]", Qt::MatchStartsWith) >= 0; }, 20000))
        return false;
    panel->favourites->setCurrentIndex(panel->favourites->findText("[1001]", Qt::MatchStartsWith));
    return true;
}

int rentAndWait(app::MainWindowController* c, kernel::TestClock* clock, int old, int young) {
    if (!chooseChannel1Project(c)) return 3;
    c->stopBackground();
    const qint64 ago = qEnvironmentVariableIntValue("LANQUE_TEST_RENTED_AGO");
    clock->advance(-ago);
    rent(c, old);
    clock->advance(ago);
    rent(c, young);
    rentOnChannel2(c);
    receive::RentalList* list = c->channel1->rentals();
    if (list->count() != old + young || c->channel2->rentals()->count() != 1) return 4;
    // Every row's journal write was handed over when the row was added; queued calls are delivered so
    // none is left behind.
    kernel::deliverPostedCalls();
    journaltest::written(*c->rentalJournal);
    for (const receive::Rental& r : list->snapshot()) say(QStringLiteral("rented ") + r.number);
    for (const receive::Rental& r : c->channel2->rentals()->snapshot())
        say(QStringLiteral("rented2 ") + r.number);
    say(QStringLiteral("ready"));
    return QApplication::exec();
}

int rentUnanswered(app::MainWindowController* c) {
    if (!chooseChannel1Project(c)) return 3;
    c->stopBackground();
    const receive::ReceiveChannel channel = c->channel1->listActions()->channel();
    receive::RentOrder order = receive::rentOrder(c->window()->channel1, channel);
    order.count = 1;
    kernel::Tasks run(c->window());
    run.start(receive::acquireNumbers(channel, order));
    say(QStringLiteral("renting"));
    return QApplication::exec();
}

int recoverAndRun(app::MainWindowController* c) {
    QString line;
    QStringList unanswered;
    bool recovered = false;
    QObject::connect(c->rentingSession->recorder(), &renting::RentalRecorder::recovered, c, [&](const QString& l) {
        line = l;
        recovered = true;
    });
    QObject::connect(c->rentingSession->recorder(), &renting::RentalRecorder::unansweredRentsTold, c,
                     [&](const QString& text) { unanswered = text.split(QStringLiteral("\r\n")); });
    if (!waitFor([&] { return recovered; }, 20000)) return 5;
    receive::RentalList* list = c->channel1->rentals();
    receive::RentalList* list2 = c->channel2->rentals();
    waitFor([&] { return allCoded(list) && allCoded(list2); }, 30000);
    say(QStringLiteral("line ") + line);
    for (const receive::Rental& r : list->snapshot())
        say(QStringLiteral("listed %1 %2").arg(r.number, r.code));
    for (const receive::Rental& r : list2->snapshot())
        say(QStringLiteral("listed2 %1 %2").arg(r.number, r.code));
    testsupport::waitForWork();  // the give-back of the old numbers, and telling of unanswered rents
    for (const QString& l : unanswered) say(QStringLiteral("unanswered ") + l);
    say(QStringLiteral("recovered"));
    return QApplication::exec();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    ui::installMessageRecorder();
    auto clockOwner = std::make_unique<kernel::TestClock>(50);
    kernel::TestClock* clock = clockOwner.get();
    kernel::setClock(std::move(clockOwner));

    app::Session& s = app::session();
    s.productName = QStringLiteral("岚鹊");
    s.versionMarker = QStringLiteral("1.8");
    s.webHost = option(args, QStringLiteral("--web-host"));
    s.apiHost = option(args, QStringLiteral("--api-host"));
    s.storeDir = option(args, QStringLiteral("--store"));
    store::prepareClientStore(s.storeDir);
    const int portOffset = option(args, QStringLiteral("--port-offset")).toInt();
    s.services = net::ServiceAddresses::onHost(s.apiHost, portOffset);
    s.userName = option(args, QStringLiteral("--user"));
    s.password = option(args, QStringLiteral("--password"));

    new app::EndSignals(
        [] {
            if (app::MainWindowController* main = app::mainWindowController()) main->endSession();
        },
        &application);
    app::openMainWindow();
    app::MainWindowController* c = app::mainWindowController();
    if (!QTest::qWaitForWindowActive(c->window(), 2000)) c->firstActivation();

    if (const int at = args.indexOf(QStringLiteral("--rent")); at >= 0 && at + 2 < args.size())
        return rentAndWait(c, clock, args[at + 1].toInt(), args[at + 2].toInt());
    if (args.contains(QStringLiteral("--rent-unanswered"))) return rentUnanswered(c);
    if (args.contains(QStringLiteral("--recover"))) return recoverAndRun(c);
    return 2;
}
