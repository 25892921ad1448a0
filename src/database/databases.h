// The game databases as a whole: opening their documents and loading them in order.
#pragma once

#include <array>

namespace platform {
class ResourceDocument;
}
class World;

// The folder of the database documents, as a path from the game folder.
inline constexpr const char* kDatabaseFolder = "data/xml";

// A database document: its file in kDatabaseFolder and the World's document of it.
struct DatabaseDocument {
    const char* file;
    platform::ResourceDocument World::*document;
};
inline constexpr int kDatabaseDocumentCount = 8;
// In the order they are opened: aircraft, ammunition, armies, eras, flights, formations,
// units, weapons.
const std::array<DatabaseDocument, kDatabaseDocumentCount>& databaseDocuments();

// Opens the eight database documents of data/xml into the World's resource documents,
// in the order of databaseDocuments(). A missing or malformed file throws
// platform::Exception naming it.
void openDatabaseDocuments(World& world);

// Loads every game database from the open documents. The eras come first and the
// default date's era constants are set at once, because unit type costs read the
// thermal-imaging range of the era; then the ammunition (its bomb values read the shell
// prototypes, which must exist by then), weapons, unit types with their category
// costs, aircraft types, formation templates, flight templates and armies, each after
// the ones its costs and references read. Bad data ends the start-up through
// fatalError with the database error that names the field.
void loadDatabases(World& world);
