#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "data/DataError.h"
#include "data/Document.h"

namespace data {
namespace {

std::string ParseMessage(const std::string& text, const std::string& name = "data/levels.json") {
    try {
        Document::Parse(text, name);
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

std::string LoadMessage(const std::filesystem::path& file) {
    try {
        Document::Load(file);
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

TEST(DocumentParse, SyntaxErrorNamesFileLineAndColumn) {
    std::string message = ParseMessage("{\n  \"a\": 1,\n  \"b\": ]\n}", "data/bad.json");
    EXPECT_TRUE(StartsWith(message,
                           "data/bad.json: not valid JSON at line 3, column 8: syntax error while parsing "
                           "value - unexpected ']'"))
        << message;
}

TEST(DocumentParse, WholeFileFaults) {
    struct Case {
        const char* text;
        const char* start;
    } cases[] = {
        {"",
         "data/levels.json: not valid JSON at line 1, column 1: syntax error while parsing value - "
         "unexpected end"},
        {"{\"a\": 1\n\n",
         "data/levels.json: not valid JSON at line 1, column 7: syntax error while parsing object"},
        {"{\"a\": 1} {", "data/levels.json: not valid JSON at line 1, column 10: syntax error"},
        {"{\"a\": 1e999}",
         "data/levels.json: not valid JSON at line 1, column 7: number overflow parsing '1e999'"},
        {"{\n  \"a\": [1,\n    -1e400]}",
         "data/levels.json: not valid JSON at line 3, column 5: number overflow"},
        {"{\"a\": NaN}", "data/levels.json: not valid JSON at line 1, column 7: syntax error"},
        {"{\"a\": 1} // note", "data/levels.json: not valid JSON at line 1, column 10: syntax error"},
        {"[1, 2]", "data/levels.json: expected a record (an object with fields) at the top level, got [1,2]"},
        {"7", "data/levels.json: expected a record (an object with fields) at the top level, got 7"},
    };
    for (const Case& c : cases) {
        std::string message = ParseMessage(c.text);
        EXPECT_TRUE(StartsWith(message, c.start)) << "text: " << c.text << "\nmessage: " << message;
    }
}

TEST(DocumentParse, RepeatedFieldNamesItsRecord) {
    EXPECT_EQ(ParseMessage(R"({"speed": 1, "speed": 2})"),
              "data/levels.json: top level: field \"speed\": appears twice in the same record; keep one");
    // Lists of lists and records before the faulty one must not shift its index.
    EXPECT_EQ(
        ParseMessage(R"({"grid": [[1, 2], [3]], "levels": [{"a": 1, "b": [1, {"c": 2}]},
                                {"coinFrequency": 0.5, "carrier": {"h": 1}, "coinFrequency": 0.7}]})"),
        "data/levels.json: levels[1]: field \"coinFrequency\": appears twice in the same record; keep one");
    EXPECT_EQ(ParseMessage(R"({"levels": [{"carrier": {"h": 1, "h": 2}}]})"),
              "data/levels.json: levels[0].carrier: field \"h\": appears twice in the same record; keep one");
}

// A hostile file nested tens of thousands deep is refused at a small depth, without memory or stack
// growing with every level, and the message still says where.
TEST(DocumentParse, DeepNestingIsRefusedNamingTheRecordAndField) {
    const std::size_t depth = 40000;
    const std::string deepList = std::string(depth, '[') + std::string(depth, ']');
    std::string field = "levels";
    for (int i = 0; i < 31; ++i) field += "[0]";
    EXPECT_EQ(ParseMessage("{\"levels\": " + deepList + "}"),
              "data/levels.json: top level: field \"" + field + "\": nested deeper than 32 levels");
    const std::string inRecord =
        R"({"levels": [{"name": "a"}, {"speed": 1, "colors": [[0, 1], )" + deepList + "]}]}";
    std::string colors = "colors[1]";
    for (int i = 0; i < 28; ++i) colors += "[0]";
    EXPECT_EQ(ParseMessage(inRecord),
              "data/levels.json: levels[1]: field \"" + colors + "\": nested deeper than 32 levels");
    // As deep as the limit is fine.
    EXPECT_EQ(ParseMessage("{\"a\": " + std::string(31, '[') + std::string(31, ']') + "}"), "(no error)");
}

TEST(DocumentParse, SameFieldInDifferentRecordsIsFine) {
    EXPECT_EQ(ParseMessage(R"({"a": 1, "levels": [{"a": 1, "inner": {"a": 2}}, {"a": 2}], "b": {"a": 3}})"),
              "(no error)");
}

TEST(DocumentParse, ReadersKeepTheDocumentAlive) {
    Reader root = Document::Parse(R"({"levels": [{"speed": 4}]})", "data/levels.json").Root();
    Reader level = root.Records("levels").at(0);
    EXPECT_FLOAT_EQ(level.Float("speed", 0, 10), 4);
    EXPECT_EQ(level.File(), "data/levels.json");
}

TEST(DocumentLoad, ReadsAFileAndNamesItInMessages) {
    TempDir temp;
    std::filesystem::path file =
        temp.Write("levels.json", "\xEF\xBB\xBF{\"speed\": 11}");  // with a UTF-8 mark
    Document document = Document::Load(file);
    EXPECT_EQ(document.Name(), file.string());
    EXPECT_EQ(document.Root().Int("speed", 0, 100), 11);
    try {
        document.Root().Int("speed", 0, 10);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file.string() + ": top level: field \"speed\": expected an integer in 0..10, got 11");
    }
}

TEST(DocumentLoad, FileFaults) {
    TempDir temp;
    std::filesystem::path empty = temp.Write("empty.json", "");
    std::filesystem::path folder = temp.MakeDir("folder.json");
    std::filesystem::path bad = temp.Write("bad.json", "{\n\"a\": tru\n}");
    EXPECT_EQ(LoadMessage(temp.Dir() / "missing.json"),
              (temp.Dir() / "missing.json").string() + ": file not found");
    EXPECT_EQ(LoadMessage(folder), folder.string() + ": not a regular file");
    EXPECT_TRUE(StartsWith(LoadMessage(empty), empty.string() + ": not valid JSON at line 1, column 1: "));
    // The parser stops on the line break after "tru"; the message points at the word itself.
    EXPECT_TRUE(StartsWith(LoadMessage(bad), bad.string() + ": not valid JSON at line 2, column 8: "))
        << LoadMessage(bad);
}

}  // namespace
}  // namespace data
