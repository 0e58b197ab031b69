#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "kernel/list_columns.h"
#include "kernel/platform_access.h"

namespace docking {

// One exclusive docking as the list answers carry it (fields "#c-", records "#c+"; at least 9 fields).
struct DockingRecord {
    QString status;  // field 0: "正常" running, "暂停" paused, other texts as they come
    QString code;    // field 1: the docking code
    QString name;    // field 2: project name; a send project continues with "(发送" and its details
    QString price;   // field 3
    QString supply;  // field 5: card supply count

    // The name without the send details, and the project type derived from them.
    QString displayName() const;
    bool isSend() const;
    // Plain, case-sensitive substring search in the code or the full name field.
    bool matches(const QString& text) const;
};

inline const QString kRunning = QStringLiteral("正常");
inline const QString kPaused = QStringLiteral("暂停");

// Columns of both docking lists.
namespace dockingColumn {
constexpr int kCode = 0, kName = 1, kPrice = 2, kType = 3, kStatus = 4, kSupply = 5, kCount = 6;
}

// The records of a list answer with at least 9 fields, in body order; anything else gives none.
QList<DockingRecord> parseDockings(const QString& body);

// The two docking lists: the user's own dockings and the public ones. Both have the columns above; only
// the titles of the name and status columns and the widths differ.
enum class DockingList { Mine, Public };
const QList<kernel::ListColumn>& dockingColumns(DockingList list);

// The text a docking list shows in `column`.
QString dockingCell(const DockingRecord& record, int column);

// A docking code is usable for join, delete, pause and resume only when it is longer than 12 GBK bytes
// (one holding a request separator is refused when its request is built).
bool isUsableCode(const QString& code);

// The platform's success marker for join, delete, pause and resume.
bool isSuccess(const QString& body);

// Requests of the docking service (port 85).
enum class DockingRequest { MyList, PublicList, Join, Delete, PauseOrResume };
// The refusal of a docking code under the rule for typed values ("&", a control character or a
// character GBK cannot hold), naming the box "对接码"; nothing when it goes out as typed.
std::optional<QString> dockingCodeRefusal(const QString& code);
// Join, delete, pause and resume give "" for a code dockingCodeRefusal refuses, whatever its source.
QString dockingUrl(const kernel::PlatformAccess& access, DockingRequest request, const QString& code = {});

}  // namespace docking
