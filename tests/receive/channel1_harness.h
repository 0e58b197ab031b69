#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/feature_views.h"
#include "app/session.h"
#include "kernel/client_settings.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/loop_mode.h"
#include "receive/rent_wire.h"
#include "receive/rental_list.h"
#include "receive/rental_table_model.h"
#include "test_clock.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

// The channel-1 records read and seeded as the cells the list shows.
struct RentalRows {
    receive::RentalList* list;
    QAbstractItemModel* view;
    int rowCount() const { return list->count(); }
    // A row out of range reads as an empty text, so a test with a missing row fails on its
    // comparison instead of crashing.
    QString cell(int row, int column) const {
        return row >= 0 && row < list->count() ? receive::rentalCellText(list->at(row), column) : QString();
    }
    QStringList columnTexts(int column) const {
        QStringList out;
        for (int r = 0; r < rowCount(); ++r) out << cell(r, column);
        return out;
    }
    // The row must exist. It is removed by the record's key, as positions shift when rows go.
    void removeRowAt(int row) const { list->remove(list->at(row).key); }
    QModelIndex index(int row, int column) const { return view->index(row, column); }
    // A record as a row of these cells would describe it.
    quint64 appendRow(const QStringList& cells) const {
        // Cells that are absent come back empty from value(), so short rows are fine. The index
        // cell isn't read.
        receive::Rental r;
        r.number = cells.value(receive::rentalColumn::kNumber);
        const QString status = cells.value(receive::rentalColumn::kStatus);
        if (status == receive::kStatusArrived) r.state = receive::RentalState::Arrived;
        // Takes the text before the first colon: a status that starts with 3: gives 3, while 读取中
        // isn't a number and gives 0.
        r.fetchCount = status.section(QLatin1Char(':'), 0, 0).toInt();
        r.rentedAt = receive::parseDateTimeText(cells.value(receive::rentalColumn::kRentedAt));
        r.projectRef = cells.value(receive::rentalColumn::kProject);
        r.code = cells.value(receive::rentalColumn::kCode);
        r.sms = cells.value(receive::rentalColumn::kSms);
        r.location = cells.value(receive::rentalColumn::kLocation);
        return list->add(r);
    }
};

// A main window with the channel-1 controller against a simulated platform of its own, with waits
// shortened fifty times. SMS arrive only when a test delivers them.
struct Channel1Harness {
    std::unique_ptr<testsupport::PlatformFixture> fixture;
    app::MainWindow* window = nullptr;
    std::unique_ptr<kernel::ClientSettings> settings;
    receive::Channel1Controller* controller = nullptr;
    kernel::TestClock* clock = nullptr;

    bool setUp() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        clock = kernel::installTestClock();
        fixture = std::make_unique<testsupport::PlatformFixture>(true, -1);
        if (!fixture->started()) return false;
        fixture->fillSession();
        receive::setReceiveLoopMode(QStringLiteral("1"));
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        settings = std::make_unique<kernel::ClientSettings>(fixture->storeDir());
        controller = new receive::Channel1Controller(window->channel1, app::channel1Settings(window), app::platformAccess(),
                                                     fixture->storeDir(), settings.get(), window);
        panel()->regionCombo->addItem(QStringLiteral("默认"));
        panel()->regionCombo->addItems(app::regionListA());
        chooseFavourite(QStringLiteral("[1001]演示项目 - {价格}：0.50"));
        return true;
    }
    void tearDown() {
        testsupport::waitForWork();
        controller->stopBackground();
        delete window;
        settings.reset();
        fixture.reset();
    }

    receive::Channel1Panel* panel() const { return window->channel1; }
    const RentalRows* rows() const {
        rows_ = RentalRows{controller->rentals(), panel()->numbers->model()};
        return &rows_;
    }
    mutable RentalRows rows_{};
    sim::Platform& platform() const { return fixture->platform(); }

    void chooseFavourite(const QString& item) {
        panel()->favourites->clear();
        panel()->favourites->addItem(item);
        panel()->favourites->setCurrentIndex(0);
    }
    void tickSegment(const QString& segment) {
        for (int i = 0; i < panel()->segments->count(); ++i)
            if (panel()->segments->item(i)->text() == segment)
                panel()->segments->item(i)->setCheckState(Qt::Checked);
    }
    // Clicks "获取手机号码" for `count` numbers and waits for the worker.
    void rent(int count) {
        panel()->count->setText(QString::number(count));
        QTest::mouseClick(panel()->acquireButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
    }
    QStringList messages() const {
        QStringList out;
        for (const ui::ShownMessage& m : ui::shownMessages()) out << m.text;
        return out;
    }
    // Targets of `path` that name this phone.
    QStringList targetsFor(const QString& path, const QString& phone) const {
        QStringList out;
        for (const QString& t : fixture->targets(path))
            if (t.endsWith(QStringLiteral("&phone=") + phone)) out << t;
        return out;
    }
    bool controlsEnabled() const {
        for (const QString& name : receive::Channel1Panel::actionControls()) {
            auto* w = window->findChild<QWidget*>(name);
            if (!w || !w->isEnabled()) return false;
        }
        return true;
    }
};
