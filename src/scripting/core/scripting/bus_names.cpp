#include "scripting/bus_names.h"

namespace scripting {

QString errorName(ScriptError error) {
    const char* name = "BadArgument";
    switch (error) {
        case ScriptError::Disabled: name = "Disabled"; break;
        case ScriptError::NotLoggedIn: name = "NotLoggedIn"; break;
        case ScriptError::Guard: name = "Guard"; break;
        case ScriptError::Refused: name = "Refused"; break;
        case ScriptError::NoAnswer: name = "NoAnswer"; break;
        case ScriptError::BadArgument: name = "BadArgument"; break;
        case ScriptError::Busy: name = "Busy"; break;
        case ScriptError::TimedOut: name = "TimedOut"; break;
        case ScriptError::GivenBack: name = "GivenBack"; break;
    }
    return QStringLiteral("org.lanque.Client1.Error.") + QLatin1String(name);
}

}  // namespace scripting
