#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace app {

// SIGTERM, SIGINT and SIGHUP (log-out, shutdown, Ctrl+C) become a call on the GUI thread, so the client
// ends through its normal closing path instead of dying with numbers still rented. A second signal while
// the first is being handled changes nothing.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
    ~EndSignals() override;

private:
    void readSignal();

    std::function<void()> onEnd_;
    QSocketNotifier* notifier_ = nullptr;
    bool handling_ = false;
};

}  // namespace app
