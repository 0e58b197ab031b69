#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

enum class MsgIcon { None, Question, Information, Warning };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct ShownMessage {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QString about;  // what a question acts on ("号码 13800000001"): the box's accessible description
    // The captions of a Yes/No question's two buttons when they say more than "是" and "否".
    QString yesText;
    QString noText;
};

// What every box without a caption of its own is called: the product, never the executable's name.
inline const QString kBoxCaption = QStringLiteral("岚鹊");

// Every message box of the client goes through here. A handler on the GUI thread shows a box and has
// the answer when the box closes.
MsgAnswer showMessage(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      const QString& caption = {}, const QString& about = {});

// A check's refusal, when there is one, shown with the question icon: true when it was shown (and the
// caller sends nothing).
bool showRefusal(const std::optional<QString>& refusal);

// How a platform reply "status|text" is shown: the text after the status field, with an information icon
// for status "1" and a warning icon for "0". Any other reply is shown whole with a question icon.
struct ReplyText {
    QString text;
    MsgIcon icon = MsgIcon::Question;
};
ReplyText readReply(const QString& reply);
// Shows a platform reply as readReply reads it.
MsgAnswer showReply(const QString& reply);


// Test hooks. While an answerer is installed no box is shown: every message is recorded and answered by
// the next queued answer, else OK or Yes.
void installMessageRecorder();
void removeMessageRecorder();
void queueAnswer(MsgAnswer answer);
QList<ShownMessage> shownMessages();
void clearShownMessages();

}  // namespace ui
