/*
 * Reads typed fields from one JSON object at a time and raises a DataError naming the file, record
 * and field when a value does not fit. A read looks the field up with Find, which also notes the
 * name as known; Need adds the failure for a missing field, and Object and Records make child
 * readers. Copies of a reader share one State, so these notes add up across copies even though the
 * methods are const. Finish goes last: it raises an error for a field that no read asked about,
 * here or in the children.
 */
#include "data/Reader.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "data/DataError.h"
#include "data/ValueChecks.h"

namespace data {

struct Reader::State {
    std::shared_ptr<const nlohmann::json> document;  // keeps node alive as long as any reader
    const nlohmann::json* node = nullptr;            // always an object
    std::string file;
    std::string path;
    std::set<std::string, std::less<>> known;      // every field a read asked about
    std::vector<std::shared_ptr<State>> children;  // records read from this one, for Finish()
};

namespace {

// Edit distance, to point at the field a misspelt one was meant to be.
std::size_t Distance(std::string_view a, std::string_view b) {
    // Only one row of the edit table is kept: before row i is filled, row[j] is the cost of
    // turning the first i - 1 letters of a into the first j of b. For "sped" and "speed" the
    // result is 1, one insertion.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal.
            std::size_t above = row[j];
            std::size_t swap = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, swap});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string UnknownFieldText(const std::string& field, const std::set<std::string, std::less<>>& known) {
    std::string text = "unknown field (nothing reads it here)";
    const std::string* best = nullptr;
    // One above the largest distance accepted, as the test below is strict: a field of up to 11
    // letters may differ by 2 edits, one of 12 by 3. Among equally close names the first in sorted
    // order stays.
    std::size_t bestDistance = std::max<std::size_t>(2, field.size() / 4) + 1;
    for (const std::string& name : known) {
        std::size_t d = Distance(field, name);
        if (d < bestDistance && !name.empty()) {
            best = &name;
            bestDistance = d;
        }
    }
    if (best) text += "; did you mean \"" + *best + "\"?";
    return text;
}

std::string JoinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

}  // namespace

Reader Reader::Root(std::shared_ptr<const nlohmann::json> document, std::string file) {
    auto state = std::make_shared<State>();
    // The raw pointer is taken before document is moved from, after which get() would give null.
    state->node = document.get();
    state->document = std::move(document);
    state->file = std::move(file);
    return Reader(std::move(state));
}

// The name is noted whether or not the field exists, so an optional field that is absent can still
// be suggested when Finish meets a misspelling of it.
const nlohmann::json* Reader::Find(std::string_view name) const {
    std::string key(name);
    auto it = state_->node->find(key);
    state_->known.insert(std::move(key));
    return it == state_->node->end() ? nullptr : &*it;
}

const nlohmann::json& Reader::Need(std::string_view name) const {
    const nlohmann::json* value = Find(name);
    if (!value) Fail(name, "missing; this field is required");
    return *value;
}

// The new State shares the document, which keeps node valid, and is listed in the parent so Finish
// reaches it. Reading one record twice gives two children with separate known sets, and each must
// cover all its fields.
Reader Reader::Child(const nlohmann::json& node, std::string path) const {
    auto state = std::make_shared<State>();
    state->document = state_->document;
    state->node = &node;
    state->file = state_->file;
    state->path = std::move(path);
    state_->children.push_back(state);
    return Reader(std::move(state));
}

int Reader::Int(std::string_view name, int min, int max) const {
    const nlohmann::json& value = Need(name);
    std::optional<long long> v = AsInteger(value);
    // Both bounds are allowed values, and they are checked before the cast, which could otherwise
    // cut a large number short.
    if (!v || *v < min || *v > max)
        Fail(name, "expected " + IntRangeText(min, max) + ", got " + Describe(value));
    return static_cast<int>(*v);
}

// The fallback stands in only for an absent field. One that is present goes through the checked
// read, so a bad value still raises an error; the fallback itself is not range checked.
int Reader::Int(std::string_view name, int min, int max, int fallback) const {
    return Find(name) ? Int(name, min, max) : fallback;
}

float Reader::Float(std::string_view name, float min, float max) const {
    const nlohmann::json& value = Need(name);
    // Compared as floats, so a designer's 0.1 meets a bound written as 0.1f.
    std::optional<float> v = AsFloat(value);
    if (!v || *v < min || *v > max)
        Fail(name, "expected " + FloatRangeText(min, max) + ", got " + Describe(value));
    return *v;
}

float Reader::Float(std::string_view name, float min, float max, float fallback) const {
    return Find(name) ? Float(name, min, max) : fallback;
}

float Reader::Probability(std::string_view name) const {
    return Float(name, 0, 1);
}

float Reader::Probability(std::string_view name, float fallback) const {
    return Float(name, 0, 1, fallback);
}

bool Reader::Bool(std::string_view name) const {
    const nlohmann::json& value = Need(name);
    if (!value.is_boolean()) Fail(name, "expected true or false, got " + Describe(value));
    return value.get<bool>();
}

bool Reader::Bool(std::string_view name, bool fallback) const {
    return Find(name) ? Bool(name) : fallback;
}

std::string Reader::String(std::string_view name) const {
    const nlohmann::json& value = Need(name);
    if (!value.is_string()) Fail(name, "expected a string, got " + Describe(value));
    return value.get<std::string>();
}

std::string Reader::String(std::string_view name, std::string_view fallback) const {
    return Find(name) ? String(name) : std::string(fallback);
}

std::string Reader::NonEmptyString(std::string_view name) const {
    const nlohmann::json& value = Need(name);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(name, "expected a non-empty string, got " + Describe(value));
    }
    return value.get<std::string>();
}

std::string Reader::OneOf(std::string_view name, std::initializer_list<std::string_view> allowed) const {
    const nlohmann::json& value = Need(name);
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The match is exact, case included; a value that is no string or is not listed falls
        // through to the message naming the choices.
        if (std::find(allowed.begin(), allowed.end(), text) != allowed.end()) return text;
    }
    std::string choices;
    for (std::string_view choice : allowed) {
        choices += (choices.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
    }
    Fail(name, "expected one of " + choices + ", got " + Describe(value));
}

std::string Reader::OneOf(std::string_view name, std::initializer_list<std::string_view> allowed,
                          std::string_view fallback) const {
    return Find(name) ? OneOf(name, allowed) : std::string(fallback);
}

Rgba Reader::Color(std::string_view name) const {
    const nlohmann::json& value = Need(name);
    std::optional<Rgba> color = AsColor(value);
    if (!color) Fail(name, std::string("expected ") + COLOR_FORMS + ", got " + Describe(value));
    return *color;
}

Rgba Reader::Color(std::string_view name, Rgba fallback) const {
    return Find(name) ? Color(name) : fallback;
}

Vec3f Reader::Vec3(std::string_view name) const {
    const nlohmann::json& value = Need(name);
    if (value.is_array() && value.size() == 3) {
        std::optional<float> x = AsFloat(value[0]), y = AsFloat(value[1]), z = AsFloat(value[2]);
        if (x && y && z) return {*x, *y, *z};
    }
    Fail(name, "expected [x, y, z], three numbers, got " + Describe(value));
}

Vec3f Reader::Vec3(std::string_view name, Vec3f fallback) const {
    return Find(name) ? Vec3(name) : fallback;
}

Reader Reader::Object(std::string_view name) const {
    const nlohmann::json& value = Need(name);
    if (!value.is_object()) Fail(name, "expected a record (an object with fields), got " + Describe(value));
    return Child(value, JoinPath(state_->path, name));
}

std::vector<Reader> Reader::Records(std::string_view name, std::size_t minCount, std::size_t maxCount) const {
    const nlohmann::json& list = NeedList(name, minCount, maxCount, "records");
    std::vector<Reader> records;
    records.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        std::string path = JoinPath(state_->path, name) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            // This entry has no reader of its own yet, so the fault is placed in the parent record
            // with the index in the field name, as in levels[2].
            Fail(std::string(name) + "[" + std::to_string(i) + "]",
                 "expected a record (an object with fields), got " + Describe(entry));
        }
        // The record's own name makes "levels[12] (Forest)" easy to find in a long file.
        auto own = entry.find("name");
        if (own != entry.end() && own->is_string() && !own->get_ref<const std::string&>().empty()) {
            path += " (" + own->get<std::string>() + ")";
        }
        records.push_back(Child(entry, std::move(path)));
    }
    return records;
}

// Asking counts as a read: Finish then accepts the field even if its value is never fetched.
bool Reader::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// Throws on every call, and the reads above rely on that: Need dereferences its pointer right
// after, and OneOf and Vec3 end here without a return value.
void Reader::Fail(std::string_view field, std::string_view detail) const {
    throw DataError(state_->file, state_->path, std::string(field), std::string(detail));
}

void Reader::Finish() const {
    for (const auto& item : state_->node->items()) {
        const std::string& field = item.key();
        if (!state_->known.contains(field)) Fail(field, UnknownFieldText(field, state_->known));
    }
    // Reader(child) wraps the same State, so the names noted by the child's own reads are what is
    // checked, and its children follow in turn.
    for (const std::shared_ptr<State>& child : state_->children) Reader(child).Finish();
}

const std::string& Reader::File() const {
    return state_->file;
}

const std::string& Reader::Path() const {
    return state_->path;
}

}  // namespace data
