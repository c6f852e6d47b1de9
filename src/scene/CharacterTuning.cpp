#include <cctype>
#include <set>
#include <string>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

// The screens show this many character tiles.
constexpr size_t MIN_CHARACTERS = 15;
constexpr int MAX_PRICE = 1'000'000;

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A character's upper-cased name is its settings key, so a name is kept to letters, digits and
// spaces (it can never look like an "OMBREL_..." key) and must not be another stored key.
void CheckName(const data::Reader& r, const std::string& name, std::set<std::string>& keys) {
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ')
            r.Fail("characterName", "only letters, digits and spaces may be used, got \"" + name + "\"");
    std::string key = UpperCase(name);
    if (key == "HIGHSCORE") r.Fail("characterName", "\"" + name + "\" is the key of the best score");
    if (!keys.insert(key).second)
        r.Fail("characterName", "another character has the same name in upper case (\"" + key +
                                    "\"): they would share one unlock key");
}

std::string ReadMesh(const data::Reader& r) {
    std::string mesh = r.NonEmptyString("mesh");
    for (const char* known : CharacterTuning::MESHES)
        if (mesh == known) return mesh;
    std::string known;
    for (const char* k : CharacterTuning::MESHES) known += std::string(known.empty() ? "" : ", ") + k;
    r.Fail("mesh", "expected one of " + known + ", got \"" + mesh + "\"");
}

CharacterEntryTuning ReadCharacter(const data::Reader& r, size_t index, std::set<std::string>& keys) {
    CharacterEntryTuning c;
    c.characterSequenceNumber = r.Int("characterSequenceNumber", 0, MAX_PRICE);
    // Choosing a character stores its sequence number as the index into this list.
    if (static_cast<size_t>(c.characterSequenceNumber) != index)
        r.Fail("characterSequenceNumber",
               "expected " + std::to_string(index) +
                   " (the entry's place in the list, which choosing it stores), got " +
                   std::to_string(c.characterSequenceNumber));
    c.characterName = r.NonEmptyString("characterName");
    CheckName(r, c.characterName, keys);
    c.price = r.Int("price", 0, MAX_PRICE);
    c.isFree = r.Bool("isFree");
    // A new install plays the first character, so it must be owned from the start.
    if (index == 0 && !c.isFree)
        r.Fail("isFree", "the first character is the one a new player has: it must be free");
    c.mesh = ReadMesh(r);
    c.color = ToColor(r.Color("color"));
    return c;
}

}  // namespace

CharacterTuning ReadCharacterTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    CharacterTuning t;
    std::set<std::string> keys;
    std::vector<data::Reader> records = root.Records("characters", MIN_CHARACTERS);
    for (size_t i = 0; i < records.size(); ++i) t.characters.push_back(ReadCharacter(records[i], i, keys));
    root.Finish();
    return t;
}

CharacterTuning LoadCharacterTuning() {
    return ReadCharacterTuning(data::Document::Load(data::Path("characters.json")));
}

}  // namespace scene
