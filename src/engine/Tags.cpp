/*
 * Interns tag texts: a map gives the id for a text, and the id is the text's index in the names
 * list. Both start with "Untagged" at 0, so the first new tag gets 1.
 */
#include "engine/Tags.h"

#include <functional>
#include <unordered_map>

namespace engine {

namespace {
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Tag text to id, looked up without building a string (tags are compared every frame).
std::unordered_map<std::string, TagId, TextHash, std::equal_to<>>& Ids() {
    static std::unordered_map<std::string, TagId, TextHash, std::equal_to<>> ids{
        {"Untagged", Tags::UNTAGGED}};
    return ids;
}
}  // namespace

std::vector<std::string>& Tags::Names() {
    static std::vector<std::string> names{"Untagged"};
    return names;
}

TagId Tags::Id(std::string_view tag) {
    if (tag.empty()) return UNTAGGED;
    auto& ids = Ids();
    if (auto it = ids.find(tag); it != ids.end()) return it->second;
    auto& names = Names();
    names.emplace_back(tag);
    TagId id = static_cast<TagId>(names.size() - 1);
    ids.emplace(std::string(tag), id);
    return id;
}

// An id that was never registered makes at() throw std::out_of_range.
const std::string& Tags::Name(TagId id) {
    return Names().at(id);
}

}  // namespace engine
