#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"
#include "receive/rental_table_model.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace {
QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}
}  // namespace

// The channel-2 and channel-3 panels as the main window shows them: names, captions, items and columns.
class Channel23PanelsTest : public QObject {
    Q_OBJECT

    app::MainWindow* window = nullptr;

    QWidget* panel(const QString& suffix) const {
        return suffix == QLatin1String("_qudao") ? static_cast<QWidget*>(window->channel2) : window->channel3;
    }
    template <typename W>
    W* control(const QString& suffix, const QString& base) const {
        return panel(suffix)->findChild<W*>(base + suffix);
    }

private Q_SLOTS:
    void init() { window = new app::MainWindow(QStringLiteral("岚鹊")); }
    void cleanup() { delete window; }

    void panelsReplaceThePlaceholdersOfTheStrip() {
        QCOMPARE(window->channelTab.channel2->findChild<receive::Channel2Panel*>(), window->channel2);
        QCOMPARE(window->channelTab.channel3->findChild<receive::Channel3Panel*>(), window->channel3);
        for (QLabel* label : window->channels->findChildren<QLabel*>())
            QVERIFY(!label->text().contains(QStringLiteral("该通道即将开放")));
    }

    void sharedControls_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("searchButton");
        QTest::addColumn<QString>("searchCaption");
        QTest::addColumn<QString>("banner");
        QTest::newRow("channel 2") << "_qudao" << QStringLiteral("按钮_qudao_搜索项目")
                                   << QStringLiteral("搜索")
                                   << QStringLiteral(
                                          "注意：通道2的项目ID和其它通道的项目ID不通用，请不要混淆！");
        QTest::newRow("channel 3") << "_qudao1" << QStringLiteral("按钮_qudao_搜索项目1")
                                   << QStringLiteral("搜索项目")
                                   << QStringLiteral(
                                          "注意：号码属于第三方提供，是否首次平台也不清楚，请慎重！");
    }
    void sharedControls() {
        QFETCH(QString, suffix);
        QFETCH(QString, searchButton);
        QFETCH(QString, searchCaption);
        QFETCH(QString, banner);
        const QStringList unrestricted{QStringLiteral("不限制")};
        QCOMPARE(itemsOf(control<QComboBox>(suffix, QStringLiteral("组合框_运营商"))),
                 (unrestricted + QStringList{QStringLiteral("中国移动"), QStringLiteral("中国电信"),
                                             QStringLiteral("中国联通"), QStringLiteral("中国广电")}));
        QCOMPARE(itemsOf(control<QComboBox>(suffix, QStringLiteral("组合框_卡型"))),
                 (unrestricted + QStringList{QStringLiteral("虚拟"), QStringLiteral("实卡")}));
        // Regions are filled at the first activation.
        QCOMPARE(control<QComboBox>(suffix, QStringLiteral("组合框_地区"))->count(), 0);
        QVERIFY(control<QComboBox>(suffix, QStringLiteral("组合框_搜索项目")));
        QVERIFY(control<QLineEdit>(suffix, QStringLiteral("编辑框_搜索项目")));
        QCOMPARE(panel(suffix)->findChild<QPushButton*>(searchButton)->text(), searchCaption);

        auto* segments = control<QListWidget>(suffix, QStringLiteral("选择列表框"));
        QCOMPARE(segments->count(), 52);
        QStringList texts;
        for (int i = 0; i < segments->count(); ++i) {
            texts << segments->item(i)->text();
            QCOMPARE(segments->item(i)->checkState(), Qt::Unchecked);
        }
        QCOMPARE(texts, ui::excludableSegments());
        QCOMPARE(texts.mid(0, 6), (QStringList{"162", "165", "167", "170", "171", "130"}));
        QCOMPARE(texts.last(), QStringLiteral("199"));

        QCOMPARE(control<QLineEdit>(suffix, QStringLiteral("编辑框_取号_获取数量"))->text(),
                 QStringLiteral("1"));
        QCOMPARE(control<QCheckBox>(suffix, QStringLiteral("选择框_多次接收"))->text(),
                 QStringLiteral("多次接收短信"));
        // The caption the box once shared now names the count box.
        QCOMPARE(control<QLabel>(suffix, QStringLiteral("标签_取号数量"))->text(), QStringLiteral("取号数量："));
        QCOMPARE(control<QLabel>(suffix, QStringLiteral("标签_取号数量"))->buddy(),
                 control<QLineEdit>(suffix, QStringLiteral("编辑框_取号_获取数量")));
        QVERIFY(control<QLineEdit>(suffix, QStringLiteral("编辑框_取号_指定"))->text().isEmpty());
        const QList<QPair<QString, QString>> buttons{
            {QStringLiteral("按钮_获取收短信号码"), QStringLiteral("获取手机号码")},
            {QStringLiteral("按钮_取号_指定"), QStringLiteral("获取指定号码")},
            {QStringLiteral("按钮_取号_全部加黑"), QStringLiteral("号码加黑名单")},
            {QStringLiteral("按钮_取号全部释放"), QStringLiteral("释放号码")}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(control<QPushButton>(suffix, name)->text(), caption);
        QVERIFY(control<QPlainTextEdit>(suffix, QStringLiteral("编辑框_短信记录")));
        QCOMPARE(control<QLabel>(suffix, QStringLiteral("透明标签_用户端横幅公告"))->text(), banner);
    }

    void actionControlsExistInTheirPanel_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("count");
        QTest::newRow("channel 2") << "_qudao" << receive::Channel2Panel::actionControls() << 13;
        QTest::newRow("channel 3") << "_qudao1" << receive::Channel3Panel::actionControls() << 14;
    }
    void actionControlsExistInTheirPanel() {
        QFETCH(QString, suffix);
        QFETCH(QStringList, names);
        QFETCH(int, count);
        QCOMPARE(names.size(), count);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), count);
        for (const QString& name : names)
            QVERIFY2(panel(suffix)->findChild<QWidget*>(name), qPrintable(name));
    }

    void channel3HasItsOfferControls() {
        QCOMPARE(window->channel3->findChild<QPushButton*>(QStringLiteral("按钮_qudao_加载项目1"))->text(),
                 QStringLiteral("加载项目"));
        QCOMPARE(window->channel3->findChild<QPushButton*>(QStringLiteral("按钮_qudao_复制专属1"))->text(),
                 QStringLiteral("复制专属"));
        QCOMPARE(window->channel3->findChild<QComboBox*>(QStringLiteral("组合框_选择专属_qudao1"))->count(),
                 0);
        QVERIFY(!window->channel2->findChild<QComboBox*>(QStringLiteral("组合框_选择专属_qudao1")));
    }

    void numberListsHaveTheirColumns_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("columns");
        QTest::newRow("channel 2") << "_qudao" << 10;
        QTest::newRow("channel 3") << "_qudao1" << 11;
    }
    void numberListsHaveTheirColumns() {
        QFETCH(QString, suffix);
        QFETCH(int, columns);
        auto* view = control<ui::ReportView>(suffix, QStringLiteral("超级列表框_取码_列表框"));
        QVERIFY(view);
        // The columns are the rentals' model's, as the channel's controller shows it.
        receive::RentalList rentals;
        auto* model = new receive::RentalTableModel(&rentals, suffix == QLatin1String("_qudao") ? 2 : 3, view);
        view->setModel(model);
        QCOMPARE(model->columnCount(), columns);
        const QStringList titles{QStringLiteral("序号"),
                                 QStringLiteral("手机号码"),
                                 QString(),
                                 QStringLiteral("验证码"),
                                 QStringLiteral("状态"),
                                 QStringLiteral("短信内容"),
                                 QString(),
                                 QString(),
                                 QStringLiteral("最后回码时间"),
                                 QStringLiteral("取号码项目名称"),
                                 QStringLiteral("用户价")};
        const QList<int> widths{40, 108, 0, 90, 245, 235, 0, 0, 175, 0, 0};
        const QList<bool> centred{false, true, false, true, true, false, false, false, true, false, false};
        for (int c = 0; c < columns; ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
            QCOMPARE(view->columns()[c].width, widths[c]);
            QCOMPARE(bool(view->columns()[c].align & Qt::AlignHCenter), centred[c]);
            QCOMPARE(view->header()->isSectionHidden(c), widths[c] == 0);
        }
    }

    void editsAndCombosAreNamedByTheirLabels() {
        for (QWidget* panel :
             {static_cast<QWidget*>(window->channel2), static_cast<QWidget*>(window->channel3)}) {
            for (QWidget* w : panel->findChildren<QWidget*>()) {
                if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
                    !qobject_cast<QListWidget*>(w))
                    continue;
                if (w->parentWidget() != panel) continue;  // a combo's own line edit, a list's viewport
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
        auto* search = window->channel3->findChild<QLineEdit*>(QStringLiteral("编辑框_搜索项目_qudao1"));
        bool hasBuddyLabel = false;
        for (QLabel* l : window->channel3->findChildren<QLabel*>()) hasBuddyLabel |= l->buddy() == search;
        QVERIFY(hasBuddyLabel);
    }

    // Every given-number box (channels 1, 2, 3 and the send panel) takes a mobile number only: typed key
    // by key, a key outside it is dropped; a pasted text holding anything else is not taken at all.
    void givenNumberBoxesTakeDigitsOnly_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QStringList boxes{"编辑框_取号_指定", "编辑框_取号_指定_qudao", "编辑框_取号_指定_qudao1",
                                "编辑框_发短信_指定"};
        for (const QString& box : boxes) {
            const QByteArray b = box.toUtf8();
            QTest::newRow((b + ": digits kept").constData()) << box << false << "13800000001"
                                                             << "13800000001";
            QTest::newRow((b + ": no pair added").constData()) << box << false << "1380&yhj=01"
                                                               << "138001";
            QTest::newRow((b + ": at most 11").constData()) << box << false << "138000000012"
                                                            << "13800000001";
            QTest::newRow((b + ": spaces and letters dropped").constData()) << box << false << "138 0000a0001"
                                                                            << "13800000001";
            QTest::newRow((b + ": pasted pair refused").constData()) << box << true << "1380&yhj=01"
                                                                     << "";
            QTest::newRow((b + ": pasted full-width digits refused").constData())
                << box << true << QStringLiteral("１３８００００００１") << "";
        }
    }
    void givenNumberBoxesTakeDigitsOnly() {
        QFETCH(QString, box);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        auto* edit = window->findChild<QLineEdit*>(box);
        QVERIFY2(edit, qPrintable(box));
        if (pasted)
            edit->insert(text);  // the path a paste takes
        else
            QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), shown);
    }

    void tickedSegmentsComeInListOrder() {
        receive::Channel2Panel* panel = window->channel2;
        for (int i = 0; i < panel->segments->count(); ++i)
            if (panel->segments->item(i)->text() == QLatin1String("170") ||
                panel->segments->item(i)->text() == QLatin1String("165"))
                panel->segments->item(i)->setCheckState(Qt::Checked);
        QCOMPARE(panel->tickedSegments(), (QStringList{"165", "170"}));
        QVERIFY(window->channel3->tickedSegments().isEmpty());
    }
};

QTEST_MAIN(Channel23PanelsTest)
#include "channel23_panels_test.moc"
