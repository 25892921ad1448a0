// The map recipes read from maps.xml, each key checked and named when wrong.
#include "recipe.h"

#include <pugixml.hpp>

#include <map>
#include <set>
#include <stdexcept>

namespace {

// Reads the named children of one maps.xml section and records which keys were asked for, so that
// keys nobody read can be refused.
class SectionReader {
public:
    SectionReader(pugi::xml_node section, std::string label) : label_(std::move(label))
    {
        // Children without a name attribute are ignored; when two children share a name, the later
        // one wins.
        for (pugi::xml_node child : section.children()) {
            if (child.attribute("name"))
                fields_[child.attribute("name").value()] = child;
        }
    }

    pugi::xml_node node(const std::string& key) const
    {
        // A key counts as asked even when it is missing, because it is recorded before the throw.
        asked_.insert(key);
        const auto it = fields_.find(key);
        if (it == fields_.end())
            throw std::runtime_error(label_ + ": no key " + key);
        return it->second;
    }

    std::string text(const std::string& key) const
    {
        // pugixml reads a missing value attribute as an empty string, so a missing value fails
        // here the same way as an empty one.
        const std::string value = node(key).attribute("value").value();
        if (value.empty())
            throw std::runtime_error(label_ + ": empty " + key);
        return value;
    }

    bool has(const std::string& key) const
    {
        // Optional keys are marked as asked whether they are present or not.
        asked_.insert(key);
        return fields_.count(key) != 0;
    }

    // A misspelt key would otherwise quietly leave its default in place.
    void refuseUnknownKeys() const
    {
        // This must run after every read of the section: a key first read later would be reported
        // as unknown.
        for (const auto& [key, node] : fields_)
            if (!asked_.count(key))
                throw std::runtime_error(label_ + ": unknown key " + key);
    }

    long integer(const std::string& key, long fallback) const
    {
        // An absent key gives the fallback; a key that is present but malformed throws and never
        // falls back.
        return has(key) ? parse<long>(key, [](const std::string& s, size_t* end) { return std::stol(s, end); }) : fallback;
    }

    double real(const std::string& key, double fallback) const
    {
        return has(key) ? parse<double>(key, [](const std::string& s, size_t* end) { return std::stod(s, end); }) : fallback;
    }

    bool boolean(const std::string& key, bool fallback) const
    {
        if (!has(key))
            return fallback;
        const std::string value = text(key);
        // Only upper-case TRUE and FALSE are accepted; true or 1 are refused.
        if (value != "TRUE" && value != "FALSE")
            throw std::runtime_error(label_ + ": " + key + " is not TRUE or FALSE");
        return value == "TRUE";
    }

private:
    template <typename T, typename Parse>
    T parse(const std::string& key, Parse parse) const
    {
        const std::string value = text(key);
        size_t end = 0;
        try {
            // stol and stod skip leading spaces but stop at trailing text, so "12px" leaves end at
            // 2 of 4 and fails. Their own exceptions for non-numbers or out-of-range values are
            // caught and replaced by one message naming the section and key.
            const T result = parse(value, &end);
            if (end == value.size())
                return result;
        } catch (const std::exception&) {
        }
        throw std::runtime_error(label_ + ": " + key + " \"" + value + "\" is not a number");
    }

    std::string label_;
    std::map<std::string, pugi::xml_node> fields_;
    // mutable, so that the const reading methods can record keys.
    mutable std::set<std::string> asked_;
};

Climate climateNamed(const std::string& word, const std::string& label)
{
    // Climate words are matched exactly and in lower case.
    static const std::map<std::string, Climate> climates = {
        {"temperate", Climate::Temperate}, {"winter", Climate::Winter},
        {"arid", Climate::Arid},           {"tropical", Climate::Tropical}};
    const auto it = climates.find(word);
    if (it == climates.end())
        throw std::runtime_error(label + ": unknown climate \"" + word + "\"");
    return it->second;
}

MapRecipe readRecipe(pugi::xml_node section)
{
    MapRecipe r;
    r.section = section.attribute("name").value();
    const SectionReader in(section, "maps.xml section " + r.section);
    r.name = in.text("name");
    r.heightFile = in.text("heightFile");
    r.terrainFile = in.text("terrainFile");
    // Read through node rather than text so that an empty id gets a message of its own.
    r.thumbnailId = in.node("thumbnailSprite").attribute("value").value();
    if (r.thumbnailId.empty())
        throw std::runtime_error("maps.xml section " + r.section + ": thumbnailSprite has no id (value)");
    // width and height default to 0, so leaving either one out fails the size check below.
    r.width = int(in.integer("width", 0));
    r.height = int(in.integer("height", 0));
    r.heightBits = int(in.integer("heightBits", 24));
    r.seed = uint64_t(in.integer("seed", 1));
    r.climate = climateNamed(in.text("climate"), "maps.xml section " + r.section);
    // Passing the struct's own default as the fallback keeps that default when the key is absent.
    r.baseHeight = in.real("baseHeight", r.baseHeight);
    r.relief = in.real("relief", r.relief);
    r.hillScale = in.real("hillScale", r.hillScale);
    r.cities = int(in.integer("cities", 0));
    r.towns = int(in.integer("towns", 0));
    r.villages = int(in.integer("villages", 0));
    r.river = in.boolean("river", false);
    r.streams = int(in.integer("streams", 0));
    r.lakes = int(in.integer("lakes", 0));
    r.railway = in.boolean("railway", false);
    r.forest = in.real("forest", r.forest);
    r.fields = in.real("fields", r.fields);
    // Placed after the last read, so that every key read above counts as known.
    in.refuseUnknownKeys();
    // The map loader reads pixel rows back to back: whole 4-byte rows need widths that
    // are multiples of 4.
    if (r.width < 16 || r.height < 16 || r.width % 4 != 0)
        throw std::runtime_error("maps.xml section " + r.section + ": width and height must be at least 16, width a multiple of 4");
    if (r.heightBits != 8 && r.heightBits != 24)
        throw std::runtime_error("maps.xml section " + r.section + ": heightBits must be 8 or 24");
    // A recipe returned here has a width of at least 16 that is a multiple of 4, a height of at
    // least 16, and heightBits of 8 or 24: a width of 100 passes, while 102 fails.
    return r;
}

}  // namespace

std::vector<MapRecipe> readMapRecipes(const std::string& mapsXml)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(mapsXml.c_str());
    // A file that cannot be read or parsed throws with pugixml's description of the problem.
    if (!result)
        throw std::runtime_error(mapsXml + ": " + result.description());
    std::vector<MapRecipe> recipes;
    // The game lists maps 1, 2, ... up to the first missing number; so does the generator.
    for (int n = 1;; ++n) {
        // Only sections named "1", "2", ... are read, in order: with sections 1, 2 and 4 present,
        // only 1 and 2 come back, and sections with other names are ignored.
        const pugi::xml_node section =
            document.child("resources").find_child_by_attribute("section", "name", std::to_string(n).c_str());
        if (!section)
            break;
        // The first malformed section throws out of the whole read, so no partial list is
        // returned.
        recipes.push_back(readRecipe(section));
    }
    return recipes;
}
