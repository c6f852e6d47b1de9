#pragma once
// Tags are interned: each distinct tag text gets a small number, so comparing tags and keeping an
// index of the objects of one tag are cheap.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TagId = uint16_t;

class Tags {
public:
    static constexpr TagId UNTAGGED = 0;
    // The id of a tag text, registered on first use. "" and "Untagged" are UNTAGGED.
    static TagId Id(std::string_view tag);
    // The text of a tag id.
    static const std::string& Name(TagId id);
    static size_t Count() { return Names().size(); }

private:
    static std::vector<std::string>& Names();
};

}  // namespace engine
