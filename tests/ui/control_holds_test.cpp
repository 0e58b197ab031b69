#include <QPushButton>
#include <QtTest>

#include "ui/control_group.h"

// Controls held by several workflows at once come back only when the last holder lets go, whatever the
// order in which the holders end.
class ControlHoldsTest : public QObject {
    Q_OBJECT

    QWidget root;
    QPushButton* rent = nullptr;
    QPushButton* release = nullptr;
    QPushButton* search = nullptr;

    bool enabled(QWidget* w) const { return w->isEnabled(); }

private Q_SLOTS:
    void init() {
        delete rent;
        delete release;
        delete search;
        rent = new QPushButton(&root);
        rent->setObjectName(QStringLiteral("rent"));
        release = new QPushButton(&root);
        release->setObjectName(QStringLiteral("release"));
        search = new QPushButton(&root);
        search->setObjectName(QStringLiteral("search"));
    }

    void aControlComesBackWithItsLastHolder_data() {
        QTest::addColumn<bool>("runEndsFirst");
        QTest::newRow("the run ends first") << true;
        QTest::newRow("the reload ends first") << false;
    }
    void aControlComesBackWithItsLastHolder() {
        QFETCH(bool, runEndsFirst);
        const QStringList run{QStringLiteral("release"), QStringLiteral("search")};
        const QStringList reload{QStringLiteral("rent"), QStringLiteral("release")};
        ui::holdControls(&root, run);
        ui::holdControls(&root, reload);
        QVERIFY(!enabled(rent) && !enabled(release) && !enabled(search));
        ui::letGoOfControls(&root, runEndsFirst ? run : reload);
        QCOMPARE(enabled(release), false);  // still held by the other
        QCOMPARE(enabled(search), runEndsFirst);
        QCOMPARE(enabled(rent), !runEndsFirst);
        ui::letGoOfControls(&root, runEndsFirst ? reload : run);
        QVERIFY(enabled(rent) && enabled(release) && enabled(search));
    }

    // A let-go without a hold (a holder that never held) does not leave a debt behind.
    void anUnmatchedLetGoLeavesNoDebt() {
        const QStringList names{QStringLiteral("rent")};
        ui::letGoOfControls(&root, names);
        QVERIFY(enabled(rent));
        ui::holdControls(&root, names);
        QVERIFY(!enabled(rent));
        ui::letGoOfControls(&root, names);
        QVERIFY(enabled(rent));
    }
};

QTEST_MAIN(ControlHoldsTest)
#include "control_holds_test.moc"
