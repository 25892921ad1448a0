// XML resource documents: resource elements addressed by section and name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace platform {

// One resource of a document: an element with a name attribute. The tag says what kind
// of resource it is ("sprite", "image", or any tag for a database field).
class ResourceElement {
public:
    explicit ResourceElement(pugi::xml_node_struct* node) : node_(node) {}

    std::string tag() const;
    bool hasAttribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    // The element children of this resource (for resources with inner structure).
    std::vector<ResourceElement> children() const;

private:
    pugi::xml_node_struct* node_;
};

// An XML resource document: a `resources` root holding resources (elements with a
// `name` attribute) and `section` elements that group them. A resource is addressed by
// its section names and its own name joined with "/" ("12/maxRange", "3/date2/from");
// one at the root is addressed by its bare name ("defaultDate").
class ResourceDocument {
public:
    ResourceDocument();
    // Opens and indexes the document; a missing, unreadable or malformed file, or a path
    // that is no regular file (a folder, a device), throws platform::Exception naming it
    // and why (for a file that cannot be read, the file read's reason).
    explicit ResourceDocument(const std::string& path);
    ~ResourceDocument();
    ResourceDocument(ResourceDocument&&) noexcept;
    ResourceDocument& operator=(ResourceDocument&&) noexcept;
    ResourceDocument(const ResourceDocument&) = delete;
    ResourceDocument& operator=(const ResourceDocument&) = delete;

    // Parses a document held in memory; the name is used in messages.
    static ResourceDocument fromText(std::string_view xml, const std::string& name);

    // A second handle on this document as it was parsed, with its added documents: the
    // parsed content is never changed, so both may be read.
    ResourceDocument shared() const;

    // Resources of another document are found after this document's own.
    void addResources(const ResourceDocument& other);

    // The element's `value` attribute; "" when the element has none; the fallback when
    // there is no such resource.
    std::string getString(std::string_view address, std::string_view fallback) const;
    bool exists(std::string_view address) const;
    std::optional<ResourceElement> find(std::string_view address) const;
    // Every resource address of this document and the added ones, in document order;
    // with a tag, only the resources of that tag.
    std::vector<std::string> addresses(std::string_view tag = {}) const;

    const std::string& fileName() const;
    // The fingerprint of the bytes this document (not an added one) was parsed from; 0 for
    // a document never opened.
    std::uint64_t contentHash() const;

private:
    struct Content;
    std::shared_ptr<const Content> content_;
    std::vector<std::shared_ptr<const Content>> added_;
};

}  // namespace platform
