// XML resource documents over pugixml: resources found by their section address, their attributes and children, and documents combined.
#include "platform/resource_document.h"

#include "platform/content_hash.h"
#include "platform/exception.h"
#include "platform/file_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// Where in the text the parser stopped, as an editor counts it: "line 12, column 40", a
// column counting characters, not the bytes of UTF-8, and no byte-order mark. The place is
// the parser's own: after an attribute's name it stops one character past the one found
// where '=' belongs; at an end tag, on its name's first letter; in a text cut short, on its
// last character. It is kept so, as "read past" says: the fault is there or just before.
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

// A start or end tag found by the scan of a document whose end tags do not pair: its name,
// its name attribute as written, its line, and the blanks before it when it begins its line.
struct ScannedTag {
    std::string_view name;
    std::optional<std::string_view> nameAttribute;
    long line = 0;
    std::optional<std::string_view> indent;
};

// A walk over the start and end tags of an XML text as the parser pairs them, skipping
// comments, declarations, processing instructions and character data; it never looks
// past the text's end.
class TagScan {
public:
    explicit TagScan(std::string_view text) : text_(text) {}

    // The open elements at the stop, the outermost first.
    std::vector<ScannedTag> open;
    // The first element that an end tag at another indentation than its start tag closed.
    std::optional<ScannedTag> closedAtAnotherIndent;
    // The end tag whose name begins at the stop, when the parser stopped at one.
    std::optional<ScannedTag> endTagAtStop;

    void runTo(std::size_t stop)
    {
        std::size_t at = text_.find('<');
        while (at < stop && at < text_.size()) {
            const std::string_view rest = text_.substr(at);
            if (rest.starts_with("<!--"))
                at = skipPast(at + 4, "-->");
            else if (rest.starts_with("<![CDATA["))
                at = skipPast(at + 9, "]]>");
            else if (rest.starts_with("<?"))
                at = skipPast(at + 2, "?>");
            else if (rest.starts_with("<!"))
                at = skipDeclaration(at + 2);
            else if (rest.starts_with("</")) {
                ScannedTag tag = tagAt(at, at + 2);
                if (at + 2 >= stop) {
                    endTagAtStop = tag;
                    return;
                }
                if (!open.empty()) {
                    if (!closedAtAnotherIndent && open.back().indent && tag.indent &&
                        *open.back().indent != *tag.indent)
                        closedAtAnotherIndent = open.back();
                    open.pop_back();
                }
                at = skipPast(at + 2 + tag.name.size(), ">");
            } else
                at = readStartTag(at);
            at = text_.find('<', at);
        }
    }

private:
    std::string_view text_;
    std::size_t linesCountedTo_ = 0;
    long line_ = 1;

    static bool isNameCharacter(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == ':' || c == '-' || c == '.' || u >= 0x80;
    }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    std::size_t skipPast(std::size_t from, std::string_view end) const
    {
        const std::size_t found = text_.find(end, std::min(from, text_.size()));
        return found == std::string_view::npos ? text_.size() : found + end.size();
    }

    // A declaration ends at the first '>' outside its internal subset's brackets and quotes.
    std::size_t skipDeclaration(std::size_t at) const
    {
        int depth = 0;
        char quote = 0;
        for (; at < text_.size(); ++at) {
            const char c = text_[at];
            if (quote != 0)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '[')
                ++depth;
            else if (c == ']')
                depth = std::max(depth - 1, 0);
            else if (c == '>' && depth == 0)
                return at + 1;
        }
        return text_.size();
    }

    std::size_t nameEnd(std::size_t from) const
    {
        while (from < text_.size() && isNameCharacter(text_[from]))
            ++from;
        return from;
    }

    // The tag whose '<' stands at `at` and whose name begins at `nameStart`.
    ScannedTag tagAt(std::size_t at, std::size_t nameStart)
    {
        ScannedTag tag;
        nameStart = std::min(nameStart, text_.size());
        tag.name = text_.substr(nameStart, nameEnd(nameStart) - nameStart);
        for (; linesCountedTo_ < at; ++linesCountedTo_)
            line_ += text_[linesCountedTo_] == '\n' ? 1 : 0;
        tag.line = line_;
        std::size_t lineStart = at;
        while (lineStart > 0 && (text_[lineStart - 1] == ' ' || text_[lineStart - 1] == '\t'))
            --lineStart;
        if (lineStart == 0 || text_[lineStart - 1] == '\n')
            tag.indent = text_.substr(lineStart, at - lineStart);
        return tag;
    }

    // Reads a start tag with its attributes (a quoted value may hold '>'); an element
    // that is not empty stays open. Returns where the tag ends.
    std::size_t readStartTag(std::size_t at)
    {
        ScannedTag tag = tagAt(at, at + 1);
        std::size_t i = at + 1 + tag.name.size();
        while (i < text_.size()) {
            while (i < text_.size() && isBlank(text_[i]))
                ++i;
            if (i >= text_.size() || text_[i] == '>' || text_[i] == '/' || !isNameCharacter(text_[i]))
                break;
            const std::size_t attributeEnd = nameEnd(i);
            const std::string_view attribute = text_.substr(i, attributeEnd - i);
            i = attributeEnd;
            while (i < text_.size() && isBlank(text_[i]))
                ++i;
            if (i >= text_.size() || text_[i] != '=')
                break;
            ++i;
            while (i < text_.size() && isBlank(text_[i]))
                ++i;
            if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\''))
                break;
            const std::size_t valueEnd = text_.find(text_[i], i + 1);
            if (valueEnd == std::string_view::npos)
                return text_.size();
            if (attribute == "name")
                tag.nameAttribute = text_.substr(i + 1, valueEnd - i - 1);
            i = valueEnd + 1;
        }
        if (i < text_.size() && text_[i] == '/')
            return i + 1;
        open.push_back(tag);
        return i;
    }
};

std::string startTagText(const ScannedTag& tag)
{
    std::string text = "<" + std::string(tag.name);
    if (tag.nameAttribute)
        text += " name=\"" + std::string(*tag.nameAttribute) + "\"";
    return text + ">";
}

// For an end tag that closes another element than the one open: the element that lost its
// end tag, as the player finds it. Sections nest in sections, so the element open where
// the parser stopped is usually an outer one; the files are indented consistently, so the
// first element that an end tag at another indentation closed is the one that lost its
// own. Where indentation does not tell, the element open at the stop is named.
std::string unpairedEndTagNote(std::string_view text, std::ptrdiff_t stop)
{
    TagScan scan(text);
    scan.runTo(static_cast<std::size_t>(std::max<std::ptrdiff_t>(stop, 0)));
    if (scan.closedAtAnotherIndent)
        return "; the " + startTagText(*scan.closedAtAnotherIndent) + " opened at line " +
               std::to_string(scan.closedAtAnotherIndent->line) + " is not closed";
    if (scan.open.empty())
        return {};
    const ScannedTag& innermost = scan.open.back();
    const std::optional<ScannedTag>& end = scan.endTagAtStop;
    const std::string opened = startTagText(innermost) + " opened at line " + std::to_string(innermost.line);
    if (!end || (end->indent && innermost.indent && *end->indent != *innermost.indent))
        return "; the " + opened + " is not closed";
    return "; </" + std::string(end->name) + "> does not close the " + opened;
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

    // A document that does not parse is refused naming where its reading stopped, and for
    // an end tag of another element than the one open, the element left open.
    void finishParse(const pugi::xml_parse_result& result, std::string_view text)
    {
        if (!result)
            throw Exception("Resource document " + fileName + " could not be read past " +
                            placeInText(text, result.offset) + ": " + result.description() +
                            (result.status == pugi::status_end_element_mismatch
                                 ? unpairedEndTagNote(text, result.offset)
                                 : std::string()));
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
