#pragma once

#include <QObject>
#include <QString>

namespace ui {
class ExtractionSettingsWindow;
}

namespace receive {

// The behaviour of the code-extraction settings window: the rule list from the store, row clicks, add,
// delete and test.
class ExtractionSettings : public QObject {
    Q_OBJECT
public:
    ExtractionSettings(ui::ExtractionSettingsWindow* window, QString storeDir);

    void loadRules();
    void rowClicked(int row);
    void addRule();
    void deleteRule();
    void testRule();

    // The row the last test result goes to; kept for the whole run, across windows.
    static int testedRow();
    static void setTestedRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::ExtractionSettingsWindow* window_;
    const QString storeDir_;
};

// Opens the window modally and returns when it is closed.
void openExtractionSettings(const QString& storeDir);

}  // namespace receive
