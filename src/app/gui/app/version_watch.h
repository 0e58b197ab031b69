#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "kernel/tasks.h"

namespace app {
class MainWindow;
}  // namespace app


namespace app {

// While the main window lives: every ten seconds or so the next banner text of the web host, and the
// version file; a version other than this build's ends the client after a message.
class VersionWatch : public QObject {
    Q_OBJECT
public:
    // `endForNewVersion` runs on the GUI thread once the user confirmed the message. The watch's
    // workflow reads the web host through `webHost` and compares with `versionMarker`; it never touches
    // the window.
    VersionWatch(app::MainWindow* window, QString webHost, QString versionMarker,
                 std::function<void()> endForNewVersion);
    ~VersionWatch() override;
    void start();
    void stop();

Q_SIGNALS:
    void bannerChanged(const QString& text);
    void newVersionFound();

private:
    static kernel::Work<void> watch(QPointer<VersionWatch> self, QString webHost, QString versionMarker);
    void showBanner(const QString& bannerFile);
    void endAfterMessage();

    QPointer<app::MainWindow> window_;
    const QString webHost_;
    const QString versionMarker_;
    std::function<void()> endForNewVersion_;
    int bannerIndex_ = 1;
    kernel::Tasks tasks_{this};
};

// The banner to show on this pass: item k (1-based) of the "|"-separated texts, k starting over at 1
// when the file shrank below it. Empty when the file is empty.
struct BannerStep {
    QString text;
    int nextIndex;
};
BannerStep nextBanner(const QString& bannerFile, int index);

}  // namespace app
