#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Send projects: the projects to which the user sends an SMS from a rented number. Their name field
// carries the send numbers: "显示名(发送号码:10690001#10690002)".
namespace sending {

inline const QString kNoSendFavouritesItem =
    QStringLiteral("您未收藏[发短信项目]，可通过关键字或项目ID进行搜索。");

// A name field marks a send project when it holds "发送号码".
bool isSendProjectName(const QString& name);

// The name field read: the display name (before the first "(发送号码") and the send numbers (between
// "发送号码:" and the next ")", split at "#").
struct SendProjectName {
    QString displayName;
    QStringList sendNumbers;
};
SendProjectName readSendProjectName(const QString& name);

// "[" id "]" display name " - {价格}：" price " - (发短信)"
QString sendProjectItem(const QString& id, const QString& name, const QString& price);
// The display name of a project item: the text between the first "]" and the next " -"; "" for the
// placeholder.
QString displayNameOfItem(const QString& itemText);

// What a favourites reload or a search puts into the two combos.
struct SendProjectFill {
    QStringList projectItems;  // the placeholder alone when no send project was found
    QString directory;         // the name fields of the send projects, each followed by CR LF
    bool found = false;        // at least one send project: the send-number combo is refilled
};
// A favourites answer ("&l=1"): spaces removed, records from the last to the first.
SendProjectFill sendFavouritesFill(const QString& favouritesBody);
// A catalogue search answer: spaces removed, lines in body order.
SendProjectFill sendSearchFill(const QString& catalogueBody);

// The send numbers of every directory line whose name contains `displayName` (a substring, so a shorter
// name also lists the numbers of longer names that contain it); every line's numbers for "".
QStringList sendNumbersFor(const QString& directory, const QString& displayName = {});
// The send numbers of the project `projectId` among `projectItems` (the combo's items); none when the
// project is not listed.
QStringList sendNumbersOfProject(const QStringList& projectItems, const QString& directory,
                                 const QString& projectId);

// The send number a row of project `rowProject` is submitted with: the chosen one when it is one of the
// project's own numbers (or the row belongs to the chosen project and its numbers are not known), else the
// project's first own number; nothing when neither can be told.
struct SendNumberChoice {
    QString chosen;          // the send-number combo's selection
    QString chosenProject;   // the id of the project combo's selection
    QStringList ownNumbers;  // sendNumbersOfProject for the row's project
};
std::optional<QString> sendNumberForRow(const QString& rowProject, const SendNumberChoice& choice);
// Said for a row whose project's send number cannot be told; it is not submitted.
QString noSendNumberText(const QString& phone, const QString& projectId);

}  // namespace sending
