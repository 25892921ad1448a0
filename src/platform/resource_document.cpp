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

// A start or end tag found by the scan of a document that does not parse: its name, its
// name attribute as written, its line, and the blanks before it when it begins its line.
struct ScannedTag {
    std::string_view name;
    std::optional<std::string_view> nameAttribute;
    long line = 0;
    std::optional<std::string_view> indent;
};

// Where a document's nesting first breaks, as the player mends it: the element that lost its
// end tag, the end tag that lost its start tag, or the "<!--" of a comment that lost its end.
struct NestingFault {
    enum class Kind { EndTagLost, StartTagLost, CommentLeftOpen };
    Kind kind;
    ScannedTag where;
};

// An end tag closes an element opened at its own indentation; the files are indented
// consistently, so one less indented closes an element that lost its own end tag, and one
// more indented, having lost its start tag, closes an outer element.
std::optional<NestingFault> indentFault(const ScannedTag& start, const ScannedTag& end)
{
    if (!start.indent || !end.indent || start.indent->size() == end.indent->size())
        return std::nullopt;
    if (end.indent->size() < start.indent->size())
        return NestingFault{NestingFault::Kind::EndTagLost, start};
    return NestingFault{NestingFault::Kind::StartTagLost, end};
}

// A walk over the start and end tags of an XML text as the parser pairs them, skipping
// comments, declarations, processing instructions and character data; it never looks
// past the text's end.
class TagScan {
public:
    explicit TagScan(std::string_view text) : text_(text) {}

    // The open elements at the stop, the outermost first.
    std::vector<ScannedTag> open;
    // The first fault before the stop: an end tag at another indentation than the element
    // it closed, or a comment that swallowed tags up to a later comment's end.
    std::optional<NestingFault> firstFault;
    // The end tag whose name begins at the stop, when the parser stopped at one.
    std::optional<ScannedTag> endTagAtStop;
    // The "<!--" of a comment that nothing ends, which the parser reads to the text's end.
    std::optional<ScannedTag> commentToTheEnd;

    void runTo(std::size_t stop)
    {
        std::size_t at = text_.find('<');
        while (at < stop && at < text_.size()) {
            const std::string_view rest = text_.substr(at);
            if (rest.starts_with("<!--"))
                at = skipComment(at);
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
                closeElement(tag);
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
    // An end tag closed no element or one of another name.
    bool unpaired_ = false;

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

    // A comment ends at the first "-->", as the parser reads it. One that holds another's
    // "<!--" lost its own end there (a comment may not hold "--"); when the tags it swallowed
    // do not pair within the elements open, the nesting breaks further on because of it.
    std::size_t skipComment(std::size_t at)
    {
        const std::size_t end = text_.find("-->", at + 4);
        if (end == std::string_view::npos) {
            commentToTheEnd = tagAt(at, at);
            return text_.size();
        }
        const std::string_view inside = text_.substr(at + 4, end - at - 4);
        if (!firstFault && inside.find("<!--") != std::string_view::npos) {
            TagScan swallowed(inside);
            swallowed.open = open;
            swallowed.runTo(inside.size());
            const bool sameOpen = std::equal(open.begin(), open.end(), swallowed.open.begin(), swallowed.open.end(),
                                             [](const ScannedTag& a, const ScannedTag& b) { return a.name == b.name; });
            if (swallowed.unpaired_ || swallowed.endTagAtStop || !sameOpen)
                firstFault = NestingFault{NestingFault::Kind::CommentLeftOpen, tagAt(at, at)};
        }
        return end + 3;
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

    void closeElement(const ScannedTag& end)
    {
        if (open.empty() || open.back().name != end.name)
            unpaired_ = true;
        if (open.empty())
            return;
        if (!firstFault)
            firstFault = indentFault(open.back(), end);
        open.pop_back();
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

std::string openedAt(const ScannedTag& tag) { return startTagText(tag) + " opened at line " + std::to_string(tag.line); }

std::string faultNote(const NestingFault& fault)
{
    switch (fault.kind) {
    case NestingFault::Kind::EndTagLost:
        return "; the " + openedAt(fault.where) + " is not closed";
    case NestingFault::Kind::StartTagLost:
        return "; the </" + std::string(fault.where.name) + "> at line " + std::to_string(fault.where.line) +
               " has no start tag";
    case NestingFault::Kind::CommentLeftOpen:
        break;
    }
    return "; the comment opened at line " + std::to_string(fault.where.line) + " is not closed";
}

// For a document whose nesting breaks or whose comment runs on, the line where the player
// mends it. Sections nest in sections, so the parser stops well after the fault, usually at
// an outer element's end tag: the first end tag at another indentation than the element it
// closed, or a comment that swallowed tags to a later comment's end, comes first. Where
// neither tells, the element open at the stop is named.
std::string nestingNote(const pugi::xml_parse_result& result, std::string_view text)
{
    if (result.status != pugi::status_end_element_mismatch && result.status != pugi::status_bad_comment)
        return {};
    TagScan scan(text);
    scan.runTo(static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)));
    if (result.status == pugi::status_bad_comment)
        return scan.commentToTheEnd ? faultNote({NestingFault::Kind::CommentLeftOpen, *scan.commentToTheEnd})
                                    : std::string();
    if (scan.firstFault)
        return faultNote(*scan.firstFault);
    const std::optional<ScannedTag>& end = scan.endTagAtStop;
    if (scan.open.empty())
        return end ? faultNote({NestingFault::Kind::StartTagLost, *end}) : std::string();
    const ScannedTag& innermost = scan.open.back();
    if (!end)
        return faultNote({NestingFault::Kind::EndTagLost, innermost});
    if (const std::optional<NestingFault> fault = indentFault(innermost, *end))
        return faultNote(*fault);
    return "; </" + std::string(end->name) + "> does not close the " + openedAt(innermost);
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

    // A document that does not parse is refused naming where its reading stopped, and where
    // its nesting breaks or a comment runs on, the line to mend.
    void finishParse(const pugi::xml_parse_result& result, std::string_view text)
    {
        if (!result)
            throw Exception("Resource document " + fileName + " could not be read past " +
                            placeInText(text, result.offset) + ": " + result.description() +
                            nestingNote(result, text));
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
