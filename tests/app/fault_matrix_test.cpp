#include <QtTest>

#include "client_workflows.h"
#include "kernel/clock.h"
#include "sim/platform.h"
#include "test_clock.h"
#include "ui/message_box.h"

using testsupport::ClientUnderTest;
using testsupport::PlatformFixture;
using testsupport::Workflow;

Q_DECLARE_METATYPE(sim::Fault)

namespace {

// A body past the client's cap, text without any field separator: it is cut and read as that text.
std::string hugeBody() {
    std::string body(4 * 1024 * 1024, 'x');
    for (size_t i = 80; i < body.size(); i += 81) body[i] = '\n';
    return body;
}

}  // namespace

// Every main workflow against every fault of the platform: no crash, every control the workflow
// disabled comes back, the rows stay consistent, and no failure reads as a success.
class FaultMatrixTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        app::setTerminateHook([] {});
    }

    void workflowSurvivesFault_data() {
        QTest::addColumn<int>("workflow");
        QTest::addColumn<sim::Fault>("fault");
        QTest::addColumn<bool>("hugeBody");
        const QList<std::pair<const char*, sim::Fault>> faults{
            {"no answer", sim::NoAnswer{}},
            {"cut body", sim::CutBody{}},
            {"garbage", sim::Garbage{}},
            {"error 500", sim::ErrorStatus{500, "Internal Server Error"}},
        };
        const QList<Workflow> workflows = testsupport::clientWorkflows();
        for (int w = 0; w < workflows.size(); ++w) {
            for (const auto& [name, fault] : faults)
                QTest::addRow("%s, %s", qPrintable(workflows[w].name), name) << w << fault << false;
            QTest::addRow("%s, 4 MiB body", qPrintable(workflows[w].name)) << w << sim::Fault{} << true;
        }
        // The client's time-outs are real (15 s): one cell waits one out, on the first workflow (login).
        QTest::addRow("login, answer after the time-out") << 0 << sim::Fault{sim::Delay{16000}} << false;
    }
    void workflowSurvivesFault() {
        QFETCH(int, workflow);
        QFETCH(sim::Fault, fault);
        QFETCH(bool, hugeBody);
        const Workflow flow = testsupport::clientWorkflows().at(workflow);

        PlatformFixture fixture;
        QVERIFY(fixture.started());
        fixture.fillSession();
        ClientUnderTest client(fixture);
        flow.open(client);
        ui::clearShownMessages();
        const auto before = testsupport::ControlStates::of(client.root());

        for (const QString& path : flow.paths) {
            if (hugeBody)
                fixture.platform().scriptNextReply(path.toStdString(), {::hugeBody()});
            else
                fixture.platform().setFault(path.toStdString(), fault);
        }
        flow.start(client);
        QVERIFY(testsupport::settleWithEvents());

        for (const QString& path : flow.paths) QVERIFY2(!fixture.targets(path).isEmpty(), qPrintable(path));
        const QStringList stillDisabled = before.disabledSince();
        QVERIFY2(stillDisabled.isEmpty(), qPrintable(stillDisabled.join(QStringLiteral(", "))));
        if (client.loginWindow) QVERIFY(client.loginWindow->loginButton->isEnabled());
        const QString problem = flow.problemAfterFailure(client);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const ui::ShownMessage& m : ui::shownMessages())
            QVERIFY2(!m.text.contains(QStringLiteral("成功")), qPrintable(m.text));
    }
};

QTEST_MAIN(FaultMatrixTest)
#include "fault_matrix_test.moc"
