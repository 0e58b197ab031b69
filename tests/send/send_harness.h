#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/session.h"
#include "kernel/clock.h"
#include "kernel/date_time_text.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "send/send_projects.h"
#include "send/send_table_model.h"
#include "send/take_count.h"
#include "test_clock.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "send/send_panel.h"

// A main window with the send controller against a simulated platform of its own, waits shortened
// fifty times, and the demo's send project 1101 chosen.
struct SendHarness {
    std::unique_ptr<testsupport::PlatformFixture> fixture;
    app::MainWindow* window = nullptr;
    sending::SendController* controller = nullptr;
    kernel::TestClock* clock = nullptr;

    static inline const QString kProject1101 =
        QStringLiteral("[1101]发送验证-云短信甲 - {价格}：1.00 - (发短信)");

    bool setUp() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        clock = kernel::installTestClock();
        fixture = std::make_unique<testsupport::PlatformFixture>(true, -1);
        if (!fixture->started()) return false;
        fixture->fillSession();
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        controller = new sending::SendController(window->sendPanel, app::platformAccess());
        panel()->regionCombo->addItem(QStringLiteral("默认"));
        panel()->regionCombo->addItems(app::regionListA());
        chooseProject(kProject1101);
        return true;
    }
    void tearDown() {
        testsupport::waitForWork();
        controller->stopPoller();
        delete window;
        fixture.reset();
    }

    sending::SendPanel* panel() const { return window->sendPanel; }
    sending::SendList* list() const { return controller->list(); }
    sending::SendTableModel* model() const {
        return qobject_cast<sending::SendTableModel*>(panel()->rows->model());
    }
    sim::Platform& platform() const { return fixture->platform(); }

    void chooseProject(const QString& item) {
        panel()->projects->clear();
        panel()->projects->addItem(item);
        panel()->projects->setCurrentIndex(0);
    }
    quint64 addRow(const QString& phone, sending::SendState state, bool ticked = false,
                   const QString& projectId = QStringLiteral("1101")) {
        sending::SendRecord r = sending::rentedRecord(phone, projectId, kernel::clock().now());
        r.state = state;
        r.ticked = ticked;
        return list()->add(r);
    }
    std::optional<sending::SendRecord> row(quint64 key) const { return list()->find(key); }
    QStringList column(int column) const {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r) out << model()->cell(r, column);
        return out;
    }
    // Clicks a button and waits for any worker it started and for what it handed back.
    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCoreApplication::processEvents();
    }
    void rent(int count) {
        panel()->count->setText(QString::number(count));
        click(panel()->takeButton);
    }
    // Makes the next "&loop=" value "2", as one click on the clear box does.
    void allowUsedNumbers() { QTest::mouseClick(panel()->loopBox, Qt::LeftButton); }
    void script(const char* path, const QString& body, int times = 1) {
        for (int i = 0; i < times; ++i)
            platform().scriptNextReply(path, sim::Reply{sim::utf8ToGbk(body.toStdString())});
    }
    QStringList messages() const {
        QStringList out;
        for (const ui::ShownMessage& m : ui::shownMessages()) out << m.text;
        return out;
    }
    QStringList targets(const QString& path) const { return fixture->targets(path); }

    // The number of the row passesGoBy() watches with; its requests are left out of ownTargets().
    static inline const QString kPassMarker = QStringLiteral("13999999999");
    QStringList ownTargets(const QString& path) const {
        QStringList out;
        for (const QString& t : targets(path))
            if (!t.endsWith(QStringLiteral("&phone=") + kPassMarker)) out << t;
        return out;
    }
    // Waits until the result poller has gone past every row once more: a ticked row added now (which
    // the platform never rented, so its answer is never final) is asked twice, so a whole pass began
    // after it came. Then it is unticked and asked no more.
    void passesGoBy() {
        const quint64 marker = addRow(kPassMarker, sending::kStateSubmitted, true);
        const auto asked = [this] { return targets("/yh_qm/").size() - ownTargets("/yh_qm/").size(); };
        QTRY_VERIFY_WITH_TIMEOUT(asked() >= 2, 20000);
        list()->update(marker, [](sending::SendRecord& r) { r.ticked = false; });
    }
    bool controlsEnabled() const {
        QStringList names = sending::SendPanel::listControls();
        names << QStringLiteral("按钮_发短信_获取号码");
        for (const QString& name : names) {
            auto* w = window->findChild<QWidget*>(name);
            if (!w || !w->isEnabled()) return false;
        }
        return true;
    }
};
