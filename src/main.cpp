#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/client.h"
#include "app/options.h"

int main(int argc, char** argv) {
    // Options are read before the GUI starts, so --help and a bad value work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const app::ParsedOptions parsed = app::parseOptions(arguments);
    if (parsed.exitCode) {
        std::fputs(parsed.output.toLocal8Bit().constData(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lanque"));
    app::options() = parsed.options;
    app::installChineseTranslations();
    app::applyClientLook();
    app::startClient(parsed.options);
    return QApplication::exec();
}
