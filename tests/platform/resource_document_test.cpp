// Tests of the resource documents: lookups by address, added documents, and missing, unreadable or broken files.
#include "platform/resource_document.h"

#include "platform/exception.h"
#include "platform/file_steps.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using platform::ResourceDocument;

namespace {

const char* const kDocument = R"(<?xml version="1.0"?>
<resources>
  <string name="defaultDate" value="1985,6"/>
  <string name="noValue"/>
  <section name="12">
    <string name="name" value="105mm APDS"/>
    <float name="maxRange" value="3000"/>
    <string name="comment" value=""/>
  </section>
  <section name="3">
    <section name="date2">
      <int name="from" value="1979,1"/>
    </section>
  </section>
  <sprite name="logo" file="ui/logo.png"><frame x="0" y="0"/></sprite>
</resources>
)";

}  // namespace

TEST(ResourceDocument, LooksUpByAddress)
{
    const ResourceDocument doc = ResourceDocument::fromText(kDocument, "test.xml");
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"defaultDate", "1985,6"},           // root element by bare name
        {"12/name", "105mm APDS"},           // section and key
        {"12/maxRange", "3000"},             // the tag is not examined
        {"3/date2/from", "1979,1"},          // nested sections
        {"12/comment", ""},                  // empty value
        {"noValue", ""},                     // element without value
        {"12/minRange", "databaseerror"},    // missing element: the default
        {"13/name", "databaseerror"},        // missing section
        {"from", "databaseerror"},           // nested keys need their sections
        {"12", ""},                          // a section is a resource without value
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.getString(c.address, "databaseerror"), c.expected) << c.address;
    EXPECT_TRUE(doc.exists("logo"));
    EXPECT_EQ(doc.find("logo")->attribute("file"), "ui/logo.png");
    EXPECT_EQ(doc.find("logo")->tag(), "sprite");
    EXPECT_EQ(doc.find("logo")->children().size(), 1u);
    EXPECT_EQ(doc.addresses("sprite"), std::vector<std::string>{"logo"});
}

TEST(ResourceDocument, AddedDocumentIsSearchedAfterItsOwn)
{
    ResourceDocument main = ResourceDocument::fromText(
        R"(<resources><image name="logo" file="a.png"/></resources>)", "a.xml");
    const ResourceDocument custom = ResourceDocument::fromText(
        R"(<resources><image name="logo" file="b.png"/><image name="flag1" file="f.png"/></resources>)", "b.xml");
    main.addResources(custom);
    EXPECT_EQ(main.find("logo")->attribute("file"), "a.png");
    EXPECT_EQ(main.find("flag1")->attribute("file"), "f.png");
    EXPECT_FALSE(custom.exists("nothing"));
}

TEST(ResourceDocument, MissingOrBrokenFileThrowsWithItsName)
{
    TempDir dir;
    try {
        ResourceDocument doc(dir.file("absent.xml"));
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_NE(e.message().find("absent.xml"), std::string::npos);
    }
    const std::string broken = dir.write("broken.xml", "<resources><section name=\"1\">");
    try {
        ResourceDocument doc(broken);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_NE(e.message().find("broken.xml"), std::string::npos);
    }
    EXPECT_THROW(ResourceDocument::fromText("<other/>", "x.xml"), platform::Exception);
    const std::string good = dir.write("good.xml", kDocument);
    EXPECT_EQ(ResourceDocument(good).getString("12/maxRange", ""), "3000");
}

// A document that does not parse is refused naming the line and column where its reading
// stopped, as an editor counts them: lines from 1, a column in characters (a letter of
// two bytes in UTF-8 is one; a byte-order mark none).
TEST(ResourceDocument, ADocumentThatDoesNotParseNamesWhereItsReadingStopped)
{
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"an attribute without a value",
         "<resources>\n  <section name=\"1\">\n    <value name=\"a\" value=\"1\" x/>\n  </section>\n</resources>\n",
         "line 3, column 33: Error parsing element attribute"},
        {"a closing tag of another element", "<resources>\n  <section name=\"1\">\n  </section>\n</section>\n",
         "line 4, column 3: Start-end tags mismatch; </section> does not close the <resources> opened at line 1"},
        {"letters of two bytes and a byte-order mark",
         "\xEF\xBB\xBF<resources>\n <v n=\"\xC3\xA9\xC3\xA9\" x/>\n</resources>",
         "line 2, column 14: Error parsing element attribute"},
        {"an attribute without a value on the first line", "\xEF\xBB\xBF<resources x/>",
         "line 1, column 14: Error parsing element attribute"},
        {"nothing", "", "line 1, column 1: No document element found"},
    };
    for (const Case& c : cases) {
        try {
            ResourceDocument::fromText(c.text, "data/xml/units.xml");
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), std::string("Resource document data/xml/units.xml could not be read past ") + c.said)
                << c.what;
        }
    }
}

// A document whose nesting breaks is named at the line where it is mended, though the parser
// stops well after it, usually at an outer element's end tag. Sections nest and the files are
// indented consistently: an end tag less indented than the element it closes, as the parser
// pairs them, closes an element that lost its own end tag, named with the line where it
// opened; one more indented lost its start tag, and is named with its line. A comment that
// lost its "-->" is named with the line where it opened, whether a later comment's "-->"
// ends it (the tags it swallowed break the nesting) or it runs to the text's end. Where
// indentation does not tell, the element open at the stop is named. The column stays where
// the parser stopped: for an end tag, the first letter of its name; for a text cut short, its
// last character.
TEST(ResourceDocument, ADocumentWhoseNestingBreaksIsNamedWhereItIsMended)
{
    const std::vector<std::string> document = {
        "<resources>",                    // 1
        "  <section name=\"1\">",         // 2
        "    <section name=\"a\">",       // 3
        "      <section name=\"i\">",     // 4
        "        <int name=\"x\" value=\"1\"/>  <!-- </section> -->",
        "      </section>",               // 6
        "    </section>",                 // 7
        "    <section name=\"b\">",       // 8
        "      <string name=\"y\" value=\"</section>\"/>",
        "    </section>",                 // 10
        "  </section>",                   // 11
        "  <!-- the last group -->",      // 12
        "  <section name=\"2\">",         // 13
        "    <int name=\"z\" value=\"3\"/>  <!-- three -->",
        "  </section>",                   // 15
        "</resources>",                   // 16
    };
    const auto dropCommentEnd = [](std::string& line) { line.erase(line.rfind(" -->")); };
    const auto unindent = [](std::vector<std::string>& lines) {
        for (std::string& line : lines)
            line.erase(0, line.find('<'));
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        const char* said;
    };
    const Case cases[] = {
        {"the innermost section's end tag lost", [](auto& lines) { lines.erase(lines.begin() + 5); },
         "line 15, column 3: Start-end tags mismatch; the <section name=\"i\"> opened at line 4 is not closed"},
        {"an inner section's end tag lost", [](auto& lines) { lines.erase(lines.begin() + 6); },
         "line 15, column 3: Start-end tags mismatch; the <section name=\"a\"> opened at line 3 is not closed"},
        {"an outer section's end tag lost", [](auto& lines) { lines.erase(lines.begin() + 10); },
         "line 15, column 3: Start-end tags mismatch; the <section name=\"1\"> opened at line 2 is not closed"},
        {"the last section's end tag lost", [](auto& lines) { lines.erase(lines.begin() + 14); },
         "line 15, column 3: Start-end tags mismatch; the <section name=\"2\"> opened at line 13 is not closed"},
        {"the last section's start tag lost", [](auto& lines) { lines.erase(lines.begin() + 12); },
         "line 14, column 5: Start-end tags mismatch; the </section> at line 14 has no start tag"},
        {"an inner section's start tag lost", [](auto& lines) { lines.erase(lines.begin() + 7); },
         "line 10, column 5: Start-end tags mismatch; the </section> at line 9 has no start tag"},
        {"the innermost section's start tag lost", [](auto& lines) { lines.erase(lines.begin() + 3); },
         "line 10, column 5: Start-end tags mismatch; the </section> at line 5 has no start tag"},
        {"the root's start tag lost", [](auto& lines) { lines.erase(lines.begin()); },
         "line 15, column 3: Start-end tags mismatch; the </resources> at line 15 has no start tag"},
        {"a comment's end lost before a section", [&](auto& lines) { dropCommentEnd(lines[11]); },
         "line 15, column 5: Start-end tags mismatch; the comment opened at line 12 is not closed"},
        {"a comment's end lost after a field", [&](auto& lines) { dropCommentEnd(lines[4]); },
         "line 16, column 3: Start-end tags mismatch; the comment opened at line 5 is not closed"},
        {"a comment open to the end", [&](auto& lines) { dropCommentEnd(lines[13]); },
         "line 16, column 13: Error parsing comment; the comment opened at line 14 is not closed"},
        {"an end tag with a wrong name", [](auto& lines) { lines[9] = "    </sectoin>"; },
         "line 10, column 7: Start-end tags mismatch; </sectoin> does not close the <section name=\"b\"> opened at "
         "line 8"},
        {"unindented text, an end tag lost", [&](auto& lines) {
             lines.erase(lines.begin() + 6);
             unindent(lines);
         },
         "line 15, column 3: Start-end tags mismatch; </resources> does not close the <section name=\"1\"> opened at "
         "line 2"},
        {"unindented text, a start tag lost", [&](auto& lines) {
             lines.erase(lines.begin() + 7);
             unindent(lines);
         },
         "line 10, column 3: Start-end tags mismatch; </section> does not close the <resources> opened at line 1"},
        {"unindented text, a comment's end lost", [&](auto& lines) {
             dropCommentEnd(lines[11]);
             unindent(lines);
         },
         "line 15, column 3: Start-end tags mismatch; the comment opened at line 12 is not closed"},
        {"the text cut short", [](auto& lines) { lines.resize(14); },
         "line 14, column 46: Start-end tags mismatch; the <section name=\"2\"> opened at line 13 is not closed"},
        {"a stray end tag at the root", [](auto& lines) { lines.push_back("</section>"); },
         "line 17, column 3: Start-end tags mismatch; the </section> at line 17 has no start tag"},
    };
    const auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    };
    EXPECT_EQ(ResourceDocument::fromText(joined(document), "units.xml").getString("1/a/i/x", ""), "1");
    for (const Case& c : cases) {
        std::vector<std::string> lines = document;
        c.edit(lines);
        const std::string text = joined(lines);
        try {
            ResourceDocument::fromText(text, "data/xml/units.xml");
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), std::string("Resource document data/xml/units.xml could not be read past ") + c.said)
                << c.what;
        }
    }
}

// A path with no regular file to read is refused before any parse, with the message a
// missing file gets and the file read's reason: a folder (whose size a parser would take
// for its bytes), a device, a pipe (which must not wait for a writer) and a file the disk
// will not let be read.
TEST(ResourceDocument, APathWithNoFileToReadIsTakenAsMissing)
{
    TempDir dir;
    const std::string path = dir.file("units.xml");
    struct Case {
        const char* what;
        std::function<void()> putInPlace;
        bool refuseTheRead;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, "No such file or directory"},
        {"a folder", [&] { std::filesystem::create_directory(path); }, false, "Is a directory"},
        {"a device", [&] { std::filesystem::create_symlink("/dev/null", path); }, false, "Not a regular file"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false, "Not a regular file"},
        {"a file the disk will not read", [&] { dir.write("units.xml", kDocument); }, true, "Permission denied"},
    };
    for (const Case& c : cases) {
        c.putInPlace();
        platform::ScopedFileStepCheck refused(
            [&](const platform::FileStep& step) { return !c.refuseTheRead || step.path != path; });
        try {
            ResourceDocument doc(path);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(),
                      "Resource document " + path + " could not be opened: " + path + " cannot be read: " + c.reason)
                << c.what;
        }
        std::filesystem::remove(path);
    }
}
