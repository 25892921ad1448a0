// artgen: draws the game's art and writes data/graphics (pictures and the two sprite
// resource documents). Deterministic: the same inputs give the same files.
//
//   artgen [--data DIR] [--contact-sheet FILE.png [--only WORD] [--zoom K]] [--preview FILE.png]
//
// --data names the data folder (default "data"); the databases under DIR/xml and the
// map list DIR/map/maps.xml say which unit, aircraft, flag and thumbnail ids to draw.
// --contact-sheet also saves every picture on one sheet with its id (only the groups
// whose heading contains WORD, with --only; magnified K times, with --zoom); --preview saves a small battlefield put
// together from the terrain pieces, with a close-up of the databases' units on it.

#include "art_parts.h"
#include "database.h"
#include "preview.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

void writeContactSheet(const art::ArtSet& set, const std::string& path, const std::string& only, float zoom)
{
    using namespace art;
    constexpr int sheetWidth = 1600, gap = 6, label = 11;
    struct Item {
        const ResourceEntry* entry;
        const Canvas* picture;
        float scale;
    };
    std::vector<std::pair<std::string, std::vector<Item>>> groups;
    for (Document document : {Document::Main, Document::Custom})
        for (const ResourceEntry& entry : set.entries(document)) {
            if (!only.empty() && entry.group.find(only) == std::string::npos)
                continue;
            const auto picture = set.pictures().find(entry.file);
            if (picture == set.pictures().end())
                continue;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == entry.group; });
            if (group == groups.end())
                group = groups.insert(groups.end(), {entry.group, {}});
            if (document == Document::Custom &&
                std::any_of(group->second.begin(), group->second.end(),
                            [&](const Item& i) { return i.entry->name == entry.name; }))
                continue;
            const float scale = std::min(zoom, float(sheetWidth - 2 * gap) / picture->second.width());
            group->second.push_back({&entry, &picture->second, scale});
        }
    // Lay the pictures out in rows, each group under its heading.
    struct Placed {
        const Item* item;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int y = gap;
    for (const auto& [name, items] : groups) {
        headings.push_back({name, y});
        y += 18;
        int x = gap, rowHeight = 0;
        for (const Item& item : items) {
            const int w = std::max(int(item.picture->width() * item.scale), 40);
            const int h = int(item.picture->height() * item.scale) + label;
            if (x + w > sheetWidth - gap) {
                x = gap;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            placed.push_back({&item, x, y});
            x += w + gap;
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight + gap * 3;
    }
    Canvas sheet(sheetWidth, y);
    sheet.paint([](int x, int y) {
        const bool light = ((x / 8) + (y / 8)) % 2 == 0;  // a checkerboard shows transparency
        return light ? Colour::rgb(150, 150, 150) : Colour::rgb(120, 120, 120);
    });
    for (const auto& [name, top] : headings)
        sheet.text(name, gap, float(top), 13, Colour::rgb(255, 255, 200), true);
    for (const Placed& p : placed) {
        if (p.item->scale != 1)
            sheet.drawScaled(*p.item->picture, float(p.x), float(p.y), p.item->scale);
        else
            sheet.draw(*p.item->picture, p.x, p.y);
        const int h = int(p.item->picture->height() * p.item->scale);
        sheet.text(p.item->entry->name, float(p.x), float(p.y + h), 9, Colour::rgb(10, 10, 10));
    }
    writePng(path, sheet);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = "data", sheet, only, preview;
    float zoom = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (arg == "--contact-sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (arg == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (arg == "--zoom" && i + 1 < argc)
            zoom = std::stof(argv[++i]);
        else if (arg == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else {
            std::cerr << "usage: artgen [--data DIR] [--contact-sheet FILE.png [--only WORD] [--zoom K]] [--preview FILE.png]\n";
            return 2;
        }
    }
    try {
        art::ArtSet set;
        art::addBattleArt(set);
        art::addInterfaceArt(set);
        art::addTerrainArt(set);
        const art::DatabaseSprites sprites = art::collectDatabaseSprites(data);
        art::addDatabaseArt(set, sprites);
        set.write((std::filesystem::path(data) / "graphics").string());
        if (!sheet.empty())
            writeContactSheet(set, sheet, only, zoom);
        if (!preview.empty())
            art::writeBattlefieldPreview(set, sprites, preview);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
