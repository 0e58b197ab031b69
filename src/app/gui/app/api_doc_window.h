#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace app {

// "通道1开发者API说明" / "通道2开发者API说明": the platform's HTTP API for programs of its customers, as a
// read-only text. Not modal; several may be open.
class ApiDocWindow : public QDialog {
    Q_OBJECT
public:
    ApiDocWindow(int channel, const QString& webHost, QWidget* parent = nullptr);

    QPlainTextEdit* text;  // 编辑框1

    // The documentation of channel 1 or 2, its host line naming `webHost`.
    static QString documentText(int channel, const QString& webHost);
};

}  // namespace app
