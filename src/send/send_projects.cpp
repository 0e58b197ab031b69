#include "send/send_projects.h"

#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"

namespace sending {
namespace {
const QString kSendMarker = QStringLiteral("发送号码");
const QString kLineEnd = QStringLiteral("\r\n");

void addProject(SendProjectFill& fill, const QString& id, const QString& name, const QString& price) {
    // The raw name is kept because the item text carries only the display name; the send numbers
    // are read back from the directory.
    fill.directory += name + kLineEnd;
    fill.projectItems.append(sendProjectItem(id, name, price));
    fill.found = true;
}

SendProjectFill finished(SendProjectFill fill) {
    // Only addProject sets found, so here the directory is still empty and the placeholder becomes
    // the single item.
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
        // Four fields are required although three are read; the size test comes first because a
        // shorter line may have no fields[1].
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

}  // namespace sending
