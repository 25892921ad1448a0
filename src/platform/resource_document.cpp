// XML resource documents over pugixml: resources found by their section address, their attributes and children, and documents combined.
#include "platform/resource_document.h"

#include "platform/content_hash.h"
#include "platform/exception.h"
#include "platform/file_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

// Where in the text the parser stopped, as an editor counts it: "line 12, column 40", a
// column counting characters, not the bytes of UTF-8, and no byte-order mark.
std::string placeInText(std::string_view text, std::ptrdiff_t offset)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark) && offset >= static_cast<std::ptrdiff_t>(kByteOrderMark.size())) {
        text.remove_prefix(kByteOrderMark.size());
        offset -= static_cast<std::ptrdiff_t>(kByteOrderMark.size());
    }
    const std::string_view before = text.substr(0, static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
                                                        offset, 0, static_cast<std::ptrdiff_t>(text.size()))));
    const std::size_t lineEnd = before.rfind('\n');
    const std::string_view line = lineEnd == std::string_view::npos ? before : before.substr(lineEnd + 1);
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(characters + 1);
}

}  // namespace

std::string ResourceElement::tag() const { return pugi::xml_node(node_).name(); }

bool ResourceElement::hasAttribute(std::string_view name) const
{
    return !pugi::xml_node(node_).attribute(std::string(name).c_str()).empty();
}

std::string ResourceElement::attribute(std::string_view name, std::string_view fallback) const
{
    const pugi::xml_attribute a = pugi::xml_node(node_).attribute(std::string(name).c_str());
    return a.empty() ? std::string(fallback) : std::string(a.value());
}

std::vector<ResourceElement> ResourceElement::children() const
{
    std::vector<ResourceElement> result;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element)
            result.emplace_back(child.internal_object());
    }
    return result;
}

struct ResourceDocument::Content {
    std::string fileName;
    std::uint64_t contentHash = 0;
    pugi::xml_document document;
    std::unordered_map<std::string, pugi::xml_node> index;
    std::vector<std::string> order;

    void indexChildren(pugi::xml_node parent, const std::string& prefix)
    {
        for (pugi::xml_node child : parent.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const pugi::xml_attribute name = child.attribute("name");
            if (name.empty())
                continue;
            std::string address = prefix + name.value();
            if (index.emplace(address, child).second)
                order.push_back(address);
            if (std::string_view(child.name()) == "section")
                indexChildren(child, address + "/");
        }
    }

    // A document that does not parse is refused naming where its reading stopped.
    void finishParse(const pugi::xml_parse_result& result, std::string_view text)
    {
        if (!result)
            throw Exception("Resource document " + fileName + " could not be read past " +
                            placeInText(text, result.offset) + ": " + result.description());
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "resources")
            throw Exception("Resource document " + fileName + " has no resources root element");
        indexChildren(root, "");
    }
};


ResourceDocument::ResourceDocument() = default;
ResourceDocument::~ResourceDocument() = default;
ResourceDocument::ResourceDocument(ResourceDocument&&) noexcept = default;
ResourceDocument& ResourceDocument::operator=(ResourceDocument&&) noexcept = default;

ResourceDocument::ResourceDocument(const std::string& path)
{
    auto content = std::make_shared<Content>();
    content->fileName = path;
    // Read whole by the platform's file read, which takes only a regular file: the parser's
    // own reader would take a folder's size as the bytes to hold.
    const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
    if (!bytes)
        throw Exception("Resource document " + path + " could not be opened: " + lastFileStepFailure());
    content->contentHash = platform::contentHash(*bytes);
    content->finishParse(content->document.load_buffer(bytes->data(), bytes->size()),
                         {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    content_ = std::move(content);
}

ResourceDocument ResourceDocument::fromText(std::string_view xml, const std::string& name)
{
    auto content = std::make_shared<Content>();
    content->fileName = name;
    content->contentHash =
        platform::contentHash({reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()});
    const pugi::xml_parse_result result = content->document.load_buffer(xml.data(), xml.size());
    ResourceDocument document;
    content->finishParse(result, xml);
    document.content_ = std::move(content);
    return document;
}

void ResourceDocument::addResources(const ResourceDocument& other)
{
    if (other.content_)
        added_.push_back(other.content_);
    added_.insert(added_.end(), other.added_.begin(), other.added_.end());
}

std::optional<ResourceElement> ResourceDocument::find(std::string_view address) const
{
    const std::string key(address);
    if (content_) {
        const auto it = content_->index.find(key);
        if (it != content_->index.end())
            return ResourceElement(it->second.internal_object());
    }
    for (const auto& content : added_) {
        const auto it = content->index.find(key);
        if (it != content->index.end())
            return ResourceElement(it->second.internal_object());
    }
    return std::nullopt;
}

bool ResourceDocument::exists(std::string_view address) const { return find(address).has_value(); }

std::string ResourceDocument::getString(std::string_view address, std::string_view fallback) const
{
    const std::optional<ResourceElement> element = find(address);
    if (!element)
        return std::string(fallback);
    return element->attribute("value", "");
}

std::vector<std::string> ResourceDocument::addresses(std::string_view tag) const
{
    std::vector<std::string> result;
    auto collect = [&](const Content& content) {
        for (const std::string& address : content.order) {
            if (tag.empty() || content.index.at(address).name() == tag)
                result.push_back(address);
        }
    };
    if (content_)
        collect(*content_);
    for (const auto& content : added_)
        collect(*content);
    return result;
}

const std::string& ResourceDocument::fileName() const
{
    static const std::string none;
    return content_ ? content_->fileName : none;
}

std::uint64_t ResourceDocument::contentHash() const { return content_ ? content_->contentHash : 0; }

ResourceDocument ResourceDocument::shared() const
{
    ResourceDocument document;
    document.content_ = content_;
    document.added_ = added_;
    return document;
}

}  // namespace platform
