#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace ui {
class MainWindow;
}

namespace kernel {
class LoopWorker;
}

namespace app {

// While the main window lives: every ten seconds or so the next banner text of the web host, and the
// version file; a version other than this build's ends the client after a message.
class VersionWatch : public QObject {
    Q_OBJECT
public:
    // `endForNewVersion` runs on the GUI thread once the user confirmed the message. The worker reads
    // the web host through `webHost` and compares with `versionMarker`; it never touches the window.
    VersionWatch(ui::MainWindow* window, QString webHost, QString versionMarker,
                 std::function<void()> endForNewVersion);
    ~VersionWatch() override;
    void start();
    void stop();

Q_SIGNALS:
    // Emitted by the worker; delivered on the GUI thread.
    void bannerChanged(const QString& text);
    void newVersionFound();

private:
    void pass(kernel::LoopWorker& worker);
    void showNextBanner();
    void endAfterMessage();

    QPointer<ui::MainWindow> window_;
    const QString webHost_;
    const QString versionMarker_;
    std::function<void()> endForNewVersion_;
    std::unique_ptr<kernel::LoopWorker> worker_;
    int bannerIndex_ = 1;
    bool ended_ = false;
};

// The banner to show on this pass: item k (1-based) of the "|"-separated texts, k starting over at 1
// when the file shrank below it. Empty when the file is empty.
struct BannerStep {
    QString text;
    int nextIndex;
};
BannerStep nextBanner(const QString& bannerFile, int index);

}  // namespace app
