#include "send/send_projects.h"

#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"

namespace sending {
namespace {
const QString kSendMarker = QStringLiteral("发送号码");
const QString kLineEnd = QStringLiteral("\r\n");

void addProject(SendProjectFill& fill, const QString& id, const QString& name, const QString& price) {
    fill.directory += name + kLineEnd;
    fill.projectItems.append(sendProjectItem(id, name, price));
    fill.found = true;
}

SendProjectFill finished(SendProjectFill fill) {
    if (!fill.found) fill.projectItems = QStringList{kNoSendFavouritesItem};
    return fill;
}
}  // namespace

bool isSendProjectName(const QString& name) {
    return name.contains(kSendMarker);
}

SendProjectName readSendProjectName(const QString& name) {
    SendProjectName read;
    read.displayName = net::textBefore(name, QStringLiteral("(发送号码"));
    const QString numbers = net::textBetween(name, QStringLiteral("发送号码:"), QStringLiteral(")"), 1, true);
    read.sendNumbers = net::splitFields(numbers, QStringLiteral("#"));
    return read;
}

QString sendProjectItem(const QString& id, const QString& name, const QString& price) {
    return projects::projectItemText(id, readSendProjectName(name).displayName, price) +
           QStringLiteral(" - (发短信)");
}

QString displayNameOfItem(const QString& itemText) {
    return net::textBetween(itemText, QStringLiteral("]"), QStringLiteral(" -"), 1, true);
}

SendProjectFill sendFavouritesFill(const QString& favouritesBody) {
    SendProjectFill fill;
    for (const projects::FavouriteRecord& r :
         projects::parseFavourites(net::removeSpaces(favouritesBody), isSendProjectName))
        addProject(fill, r.id, r.name, r.price);
    return finished(std::move(fill));
}

SendProjectFill sendSearchFill(const QString& catalogueBody) {
    SendProjectFill fill;
    for (const QString& line : net::removeSpaces(catalogueBody).split(kLineEnd)) {
        const QStringList fields = net::splitFields(line, QStringLiteral("#c-"));
        if (fields.size() >= 4 && isSendProjectName(fields[1]))
            addProject(fill, fields[0], fields[1], fields[2]);
    }
    return finished(std::move(fill));
}

QStringList sendNumbersFor(const QString& directory, const QString& displayName) {
    QStringList numbers;
    for (const QString& line : directory.split(kLineEnd))
        if (line.contains(displayName)) numbers += readSendProjectName(line).sendNumbers;
    return numbers;
}

QStringList sendNumbersOfProject(const QStringList& projectItems, const QString& directory,
                                 const QString& projectId) {
    if (projectId.isEmpty()) return {};
    for (const QString& item : projectItems) {
        if (projects::projectIdOfItem(item) != projectId) continue;
        const QString name = displayNameOfItem(item);
        return name.isEmpty() ? QStringList{} : sendNumbersFor(directory, name);
    }
    return {};
}

std::optional<QString> sendNumberForRow(const QString& rowProject, const SendNumberChoice& choice) {
    if (!choice.chosen.isEmpty() && choice.ownNumbers.contains(choice.chosen)) return choice.chosen;
    if (!choice.ownNumbers.isEmpty()) return choice.ownNumbers.first();
    if (rowProject == choice.chosenProject && !choice.chosen.isEmpty()) return choice.chosen;
    return std::nullopt;
}

QString noSendNumberText(const QString& phone, const QString& projectId) {
    return QStringLiteral("号码%1所属项目[%2]已不在项目列表中，无法确定它的发送号码，未提交。请刷新或搜索该项目后再发送。")
        .arg(phone, projectId);
}

}  // namespace sending
