#include <cstdlib>

#include "fuzz_input.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"

// The project list and the receive combo built from a favourites or catalogue body, and the id read
// back from an item. The second text stands for the item chosen before a reload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, chosen] = fuzzsupport::twoTexts(data, size);
    for (const projects::ProjectListRow& row : projects::catalogueRows(projects::parseCatalogue(body)))
        if (row.cells.size() != 4) std::abort();
    for (const projects::ProjectListRow& row : projects::favouriteRows(body))
        if (row.cells.size() != 4 || !row.checked) std::abort();
    for (const QStringList& items : {projects::receiveFavouriteItems(body), projects::receiveSearchItems(body)}) {
        if (items.isEmpty()) std::abort();
        for (const QString& item : items) projects::projectIdOfItem(item);
        const int at = projects::itemKeepingChoice(items, chosen);
        if (at < 0 || at >= items.size()) std::abort();
    }
    projects::projectIdOfItem(body);
    projects::projectIdOfItem(chosen);
    return 0;
}
