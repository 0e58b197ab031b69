#include "receive/channel_search_controller.h"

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
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "ui/control_group.h"
#include "ui/message_box.h"

namespace receive {
namespace {

kernel::Work<QString> fetchBody(QString url, int timeoutSeconds) {
    co_return net::fromUtf8OrGbk(co_await net::fetchUrl(url, timeoutSeconds));
}

kernel::Work<QStringList> searchItems(QString url, int timeoutSeconds,
                                      QStringList (*read)(const QString& body)) {
    co_return read(co_await fetchBody(url, timeoutSeconds));
}

kernel::Work<projects::OffersReply> loadOffers(QString url) {
    co_return projects::readOffersReply(co_await fetchBody(url, projects::kOffersTimeout));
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

ChannelSearchController::ChannelSearchController(Channel2Panel* channel2, Channel3Panel* channel3,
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
    if (!channel2_ || ui::showRefusal(projects::searchTextRefusal(channel2_->searchBox->text()))) return;
    searchProjects(tasks_, channel2_.data(), projects::channel2SearchUrl(access_(), channel2_->searchBox->text()),
                   projects::kChannel2SearchTimeout, projects::channel2ProjectItems);
}

void ChannelSearchController::channel3Search() {
    if (!channel3_ || ui::showRefusal(projects::searchTextRefusal(channel3_->searchBox->text()))) return;
    searchProjects(tasks_, channel3_.data(), projects::channel3SearchUrl(access_(), channel3_->searchBox->text()),
                   projects::kChannel3SearchTimeout, projects::channel3ProjectItems);
}

void ChannelSearchController::loadExclusiveOffers() {
    if (!channel3_) return;
    const QString id = projects::exclusiveProjectId(channel3_->projects->currentText());
    // A project without a bracketed id names nothing to load; the offers stay as they are.
    if (id.isEmpty()) return;
    fillCombo(channel3_->offers, {projects::kOffersLoadingItem});
    const QString url = projects::exclusiveOffersUrl(access_(), id);
    ui::runWithControlsDisabled(
        tasks_, channel3_.data(), Channel3Panel::actionControls(), loadOffers(url),
        [](Channel3Panel* panel, const projects::OffersReply& reply) {
            fillCombo(panel->offers, reply.ok ? reply.items : QStringList{projects::kOffersFailedItem});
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

}  // namespace receive
