/*
 * Joins the parts of a fault into the runtime_error message and also keeps them in members, so a
 * catcher need not take the text apart.
 */
#include "data/DataError.h"

#include <utility>

namespace data {

namespace {

std::string FieldMessage(const std::string& file, const std::string& record, const std::string& field,
                         const std::string& detail) {
    std::string where = record.empty() ? "top level" : record;
    return file + ": " + where + ": field \"" + field + "\": " + detail;
}

}  // namespace

DataError::DataError(std::string file, const std::string& detail)
    : std::runtime_error(file + ": " + detail), file_(std::move(file)) {}

// The base is initialised before the members, so FieldMessage reads the strings before they are
// moved.
DataError::DataError(std::string file, std::string record, std::string field, const std::string& detail)
    : std::runtime_error(FieldMessage(file, record, field, detail)),
      file_(std::move(file)),
      record_(std::move(record)),
      field_(std::move(field)) {}

}  // namespace data
