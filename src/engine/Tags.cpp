#include "engine/Tags.h"

namespace engine {

std::vector<std::string>& Tags::Names() {
    static std::vector<std::string> names{"Untagged"};
    return names;
}

TagId Tags::Id(std::string_view tag) {
    if (tag.empty()) return UNTAGGED;
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == tag) return static_cast<TagId>(i);
    names.emplace_back(tag);
    return static_cast<TagId>(names.size() - 1);
}

const std::string& Tags::Name(TagId id) { return Names().at(id); }

}  // namespace engine
