#pragma once
// The one error the loader raises. Its message is meant for the designer who wrote the file: it
// names the file, the record inside it and the field, then says what was expected and what was found.
#include <stdexcept>
#include <string>

namespace data {

class DataError : public std::runtime_error {
public:
    // A fault of a whole file (missing, unreadable, bad syntax) or of the data folder itself.
    DataError(std::string file, const std::string& detail);
    // A fault of one field: "<file>: <record>: field "<field>": <detail>"; an empty record is the top level.
    DataError(std::string file, std::string record, std::string field, const std::string& detail);

    // The file (or the place, such as "data folder") the fault is in.
    const std::string& File() const { return file_; }
    // The record path ("levels[12] (Forest)"), empty for a file fault or the top level.
    const std::string& Record() const { return record_; }
    // The field, with an entry index for list entries ("playerColor[2]"); empty for a file fault.
    const std::string& Field() const { return field_; }

private:
    std::string file_;
    std::string record_;
    std::string field_;
};

}  // namespace data
