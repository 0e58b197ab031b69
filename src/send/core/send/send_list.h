#pragma once

#include <QObject>

#include "renting/row_list.h"
#include "send/send_journal_entry.h"
#include "send/send_record.h"

namespace sending {

// The rows of the send list: the one keyed row list of every panel over `SendRecord`.
class SendList : public renting::RowList<SendRecord> {
    Q_OBJECT
public:
    using RowList::RowList;

Q_SIGNALS:
    // A row's number was given back (or blacklisted); `answered` is false when its request got no
    // answer, so the number may still be held. Emitted before the row is removed.
    void givenBack(const sending::SendRecord& record, bool blacklisted, bool answered);
};

}  // namespace sending
