#include "app/session.h"

namespace app {

Session& session() {
    static Session instance;
    return instance;
}

}  // namespace app
