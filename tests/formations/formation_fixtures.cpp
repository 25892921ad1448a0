#include "formations/formation_fixtures.h"

#include "database/database_fixtures.h"
#include "formations/formation.h"

namespace {

std::string spriteElement(const std::string& id)
{
    return "  <sprite name=\"" + id + "\" file=\"marker.png\" origin=\"center\" hotspot=\"center\"/>\n";
}

}  // namespace

std::string formationSpriteXml()
{
    std::string xml = spriteElement("spritecompany");
    for (int shape = FORMATION_LINE; shape <= FORMATION_FREE; ++shape) {
        for (int spacing = SPACING_NARROW; spacing <= SPACING_WIDE; ++spacing) {
            // The march shares the column's symbols.
            if (shape != FORMATION_MARCH)
                xml += spriteElement(Formation::shapeSpriteName(shape, spacing));
        }
    }
    return xml;
}

void addFormationSprites(World& world, std::initializer_list<std::string> symbols)
{
    world.resources.addResources(document(formationSpriteXml(), "resources.xml"));
    std::string custom;
    for (const std::string& symbol : symbols)
        custom += spriteElement(symbol);
    world.customResources.addResources(document(custom, "resources_custom.xml"));
}
