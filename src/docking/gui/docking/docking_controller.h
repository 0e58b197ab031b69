#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "ui/latest_fetch.h"

#include "docking/docking_menus.h"

class QProgressBar;

namespace docking {

enum class DockingRequest;
class MyDockingPage;
class PublicDockingPage;

// What the docking controller drives: its two pages, their pop-ups and the busy bar it flashes.
struct DockingView {
    MyDockingPage* mine;
    PublicDockingPage* publicList;
    DockingMenus menus;
    QProgressBar* busyBar;
};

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
    DockingController(const DockingView& view, kernel::PlatformAccess access, QObject* parent);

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

    const DockingMenus menus_;
    QProgressBar* const busyBar_;  // the window's, which outlives the controller
    QPointer<docking::MyDockingPage> mine_;
    QPointer<docking::PublicDockingPage> public_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
    ui::LatestFetch mineFetch_{this};
    ui::LatestFetch publicFetch_{this};
};

}  // namespace docking
