#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "ui/latest_fetch.h"

namespace ui {
class MainWindow;
class MyDockingPage;
class PublicDockingPage;
}  // namespace ui

namespace docking {

enum class DockingRequest;

// The two docking pages: loading and searching the lists, joining, deleting, pausing and resuming a
// docking, copying its code and the lists' pop-up menus.
//
// List loads are workflows that fill the list when their answer comes back; a later load of the same
// list supersedes an earlier one still in flight. The single requests (join, delete, pause, resume) are
// workflows too, with the page's controls disabled until the answer is in; the answer is acted on back on
// the GUI thread, where rows are found again by key.
class DockingController : public QObject {
    Q_OBJECT
public:
    DockingController(ui::MainWindow* window, kernel::PlatformAccess access);

    void loadMine();
    void searchMine();
    void loadPublic();
    void searchPublic();
    void showJoinBox();
    void cancelJoin();
    void confirmJoin();
    void joinPublic();
    void deleteDocking();
    void pauseDocking();
    void resumeDocking();
    void copyCode();

    // A list load has not answered yet (tests wait for it).
    bool loading() const { return mineFetch_.pending() || publicFetch_.pending(); }

private:
    void fillMine(const QString* filter);
    void fillPublic(const QString* filter);
    // The current row of the own list: its model row and the texts of the code and status columns.
    int currentMine(QString* code, QString* status = nullptr) const;
    // Sends one request with the page's `controls` disabled; they come back when the answer is in, and
    // then `answered(body)` runs on the GUI thread.
    void send(DockingRequest request, const QString& code, QWidget* page, const QStringList& controls,
              std::function<void(const QString& body)> answered);
    void setMineStatus(quint64 key, const QString& status);
    // Pause and resume send the same request; the row's status decides what is asked and written.
    void switchDocking(bool pause);
    void myListMenu(int row, const QPoint& at);
    void publicListMenu(int row, const QPoint& at);
    void connectMenus();

    QPointer<ui::MainWindow> window_;
    QPointer<ui::MyDockingPage> mine_;
    QPointer<ui::PublicDockingPage> public_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
    ui::LatestFetch mineFetch_{this};
    ui::LatestFetch publicFetch_{this};
};

}  // namespace docking
