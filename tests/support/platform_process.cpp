#include "platform_process.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace testsupport {

QString startPlatformProcess(QProcess& platform, int portOffset, int webPort) {
    const QString address = QStringLiteral("127.0.%1.%2")
                                .arg(QRandomGenerator::global()->bounded(1, 255))
                                .arg(QRandomGenerator::global()->bounded(1, 255));
    platform.setProcessChannelMode(QProcess::MergedChannels);
    platform.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lanque-platform"),
                   {QStringLiteral("--address"), address, QStringLiteral("--port-offset"), QString::number(portOffset),
                    QStringLiteral("--web-port"), QString::number(webPort), QStringLiteral("--sms-delay-ms"),
                    QStringLiteral("-1")});
    QByteArray said;
    while (platform.waitForReadyRead(10000)) {
        said += platform.readAll();
        if (said.contains("web host")) return address;
    }
    std::fprintf(stderr, "lanque-platform did not start: %s\n", said.constData());
    return {};
}

}  // namespace testsupport
