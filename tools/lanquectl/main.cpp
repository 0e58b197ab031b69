// lanquectl: rents through the running 岚鹊 client over the session bus (see `lanquectl help` and
// lanquectl(1)). QtCore and QtDBus only: it never links the client.
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>

#include "client_bus.h"
#include "command_line.h"
#include "interrupts.h"
#include "rent_command.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanquectl"));
    using namespace lanquectl;
    const Parsed parsed = parseCommandLine(QCoreApplication::arguments().mid(1));
    if (!parsed.command) {
        complain(parsed.problem);
        std::fputs(usageText().toLocal8Bit().constData(), stderr);
        return kUsage;
    }
    const Command& command = *parsed.command;
    if (command.name == QStringLiteral("help")) {
        std::fputs(usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (command.name == QStringLiteral("version")) {
        std::puts("lanquectl " LANQUE_DISPLAY_VERSION);
        return 0;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (const int missing = checkClient(bus)) return missing;
    if (command.name == QStringLiteral("list")) return runList(bus, command.format);
    if (command.name == QStringLiteral("balance")) return runBalance(bus);
    if (command.name == QStringLiteral("release") || command.name == QStringLiteral("blacklist"))
        return runGiveBack(bus, command.number, command.name == QStringLiteral("blacklist"));

    Interrupts interrupts;
    RentCommand rent(bus, command);
    QObject::connect(&interrupts, &Interrupts::interrupted, &rent, &RentCommand::interrupt);
    QObject::connect(&rent, &RentCommand::finished, &app, [](int code) { QCoreApplication::exit(code); });
    rent.start();
    return QCoreApplication::exec();
}
