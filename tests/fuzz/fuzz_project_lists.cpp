/*
 * Parses one fuzz body as each kind of project list and passes the favourites' ids on to the id
 * checks.
 */
#include "fuzz_input.h"
#include "projects/project_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString body = fuzzsupport::bodyOf(data, size);
    projects::parseCatalogue(body);
    projects::favouritesText(body);
    projects::exclusiveText(body);
    for (const auto& record : projects::parseFavourites(body)) {
        projects::projectIdValue(record.id);
        projects::isFavouritableId(record.id);
    }
    // The overload with a name predicate reads the same body again.
    projects::parseFavourites(body,
                              [](const QString& name) { return name.contains(QStringLiteral("(发送")); });
    return 0;
}
