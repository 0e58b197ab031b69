#pragma once

#include <QWidget>

#include "ui/record_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ReportView;
}  // namespace ui

namespace finance {
struct UsageRecord;
struct WithdrawalRecord;
struct RechargeRecord;
}  // namespace finance

namespace finance {

using UsageModel = ui::RecordModel<finance::UsageRecord>;
using WithdrawalModel = ui::RecordModel<finance::WithdrawalRecord>;
using RechargeModel = ui::RecordModel<finance::RechargeRecord>;

// The control names of one paged record page (SMS details or referral reward details).
struct PagedPageNames {
    QString page, list;
    QString countCaption, countCaptionText, count;
    QString totalCaption, totalCaptionText, total;
    QString searchPrompt, searchPromptText, search, searchButton;
    QString refresh, first, previous, next, last, pageLabel;

    static const PagedPageNames& sms();
    static const PagedPageNames& referral();
    // The six buttons a paging action disables: search, refresh, first, previous, next, last.
    QStringList actionControls() const;
};

// A paged record list with its count and total, its search and its six paging buttons.
class PagedRecordPage : public QWidget {
    Q_OBJECT
public:
    explicit PagedRecordPage(const PagedPageNames& names, QWidget* parent = nullptr);

    const PagedPageNames& names;
    ui::ReportView* list;
    UsageModel* records;
    QLabel* count;
    QLabel* total;
    QLineEdit* search;
    QPushButton* searchButton;
    QPushButton *refreshButton, *firstButton, *previousButton, *nextButton, *lastButton;
    QLabel* pageLabel;
    QPushButton* exportButton;  // exports the rows of the page on screen
};

// The withdrawal records (超级列表框_提现明细) and the recharge records (超级列表框_充值记录).
class WithdrawalList : public QWidget {
    Q_OBJECT
public:
    explicit WithdrawalList(QWidget* parent = nullptr);
    ui::ReportView* list;
    WithdrawalModel* records;
    QPushButton* exportButton;
};

class RechargeList : public QWidget {
    Q_OBJECT
public:
    explicit RechargeList(QWidget* parent = nullptr);
    ui::ReportView* list;
    RechargeModel* records;
    QPushButton* exportButton;
};

}  // namespace finance
