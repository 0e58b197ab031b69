#include "projects/channel_search_controller.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "net/fetch_url.h"
#include "net/reply_encoding.h"
#include "projects/channel_search_wire.h"
#include "projects/project_wire.h"
#include "ui/channel2_panel.h"
#include "ui/channel3_panel.h"
#include "ui/control_group.h"
#include "ui/message_box.h"

namespace projects {
namespace {

kernel::Work<QString> fetchBody(QString url, int timeoutSeconds) {
    co_return net::fromUtf8OrGbk(co_await net::fetchUrl(url, timeoutSeconds));
}

kernel::Work<QStringList> searchItems(QString url, int timeoutSeconds,
                                      QStringList (*read)(const QString& body)) {
    co_return read(co_await fetchBody(url, timeoutSeconds));
}

kernel::Work<OffersReply> loadOffers(QString url) {
    co_return readOffersReply(co_await fetchBody(url, kOffersTimeout));
}

void fillCombo(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
    if (!items.isEmpty()) combo->setCurrentIndex(0);
}

// Empties the panel's project combo and fills it with what `read` finds in the reply.
template <typename Panel>
void searchProjects(kernel::Tasks& tasks, Panel* panel, const QString& url, int timeoutSeconds,
                    QStringList (*read)(const QString& body)) {
    panel->projects->clear();
    ui::runWithControlsDisabled(tasks, panel, Panel::actionControls(), searchItems(url, timeoutSeconds, read),
                                [](Panel* p, const QStringList& items) { fillCombo(p->projects, items); });
}

}  // namespace

ChannelSearchController::ChannelSearchController(ui::Channel2Panel* channel2, ui::Channel3Panel* channel3,
                                                 std::function<kernel::PlatformAccess()> access,
                                                 QObject* parent)
    : QObject(parent), channel2_(channel2), channel3_(channel3), access_(std::move(access)) {
    connect(channel2->searchButton, &QPushButton::clicked, this, &ChannelSearchController::channel2Search);
    connect(channel3->searchButton, &QPushButton::clicked, this, &ChannelSearchController::channel3Search);
    connect(channel3->loadOffersButton, &QPushButton::clicked, this,
            &ChannelSearchController::loadExclusiveOffers);
    connect(channel3->offers, &QComboBox::activated, this, &ChannelSearchController::logOffer);
    connect(channel3->copyOfferButton, &QPushButton::clicked, this, &ChannelSearchController::copyOffer);
}

void ChannelSearchController::channel2Search() {
    if (!channel2_ || ui::showRefusal(searchTextRefusal(channel2_->searchBox->text()))) return;
    searchProjects(tasks_, channel2_.data(), channel2SearchUrl(access_(), channel2_->searchBox->text()),
                   kChannel2SearchTimeout, channel2ProjectItems);
}

void ChannelSearchController::channel3Search() {
    if (!channel3_ || ui::showRefusal(searchTextRefusal(channel3_->searchBox->text()))) return;
    searchProjects(tasks_, channel3_.data(), channel3SearchUrl(access_(), channel3_->searchBox->text()),
                   kChannel3SearchTimeout, channel3ProjectItems);
}

void ChannelSearchController::loadExclusiveOffers() {
    if (!channel3_) return;
    const QString id = exclusiveProjectId(channel3_->projects->currentText());
    // A project without a bracketed id names nothing to load; the offers stay as they are.
    if (id.isEmpty()) return;
    fillCombo(channel3_->offers, {kOffersLoadingItem});
    const QString url = exclusiveOffersUrl(access_(), id);
    ui::runWithControlsDisabled(
        tasks_, channel3_.data(), ui::Channel3Panel::actionControls(), loadOffers(url),
        [](ui::Channel3Panel* panel, const OffersReply& reply) {
            fillCombo(panel->offers, reply.ok ? reply.items : QStringList{kOffersFailedItem});
        });
}

void ChannelSearchController::logOffer() {
    if (!channel3_) return;
    QPlainTextEdit* log = channel3_->smsLog;
    log->moveCursor(QTextCursor::End);
    log->insertPlainText(channel3_->offers->currentText() + QStringLiteral("\r\n"));
}

void ChannelSearchController::copyOffer() {
    if (!channel3_) return;
    QGuiApplication::clipboard()->setText(channel3_->offers->currentText());
    logOffer();
}

}  // namespace projects
