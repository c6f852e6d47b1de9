/*
 * Keeps the settings in memory and mirrors them as one text in the page's storage. The constructor
 * reads that text once; from then on getters answer from the map, and a change to the map writes
 * the whole text again. SettingsText and ParseSettingsText are a pair: a header line, then one
 * line of kind, key and value per setting, so a change to one needs the same change in the other.
 */
#include "platform/web/WebSettingsStore.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/FloatBits.h"

namespace platform {

namespace {

// Must match the first line exactly; a text with another header is refused as a whole.
constexpr const char* HEADER = "ombrel-settings 1";

// Two lower-case digits per byte, so a key or string holding spaces or line breaks cannot split a
// line: "a b" becomes "612062". The unsigned char keeps bytes above 127 from giving a negative
// index.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Refuses an odd length and any digit Hex does not write, capitals included. "4a" gives 4 * 16 +
// 10 = 74, the letter J.
std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = Digit(hex[i]), lo = Digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

template <typename T>
std::optional<T> Whole(const std::string& text, int base) {
    T v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // The number must fill the word: "12x" stops at the x and is refused, as is a value too large
    // for T.
    if (ec != std::errc{} || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// One line "kind key value" into values; false when it is not such a line.
bool ReadLine(const std::string& line, SettingsMap& values) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    // An empty string is kept as "-", so that every line has its three words.
    if (words.size() != 3 || words[0].size() != 1) return false;
    std::optional<std::string> key = words[1] == "-" ? std::string() : FromHex(words[1]);
    if (!key) return false;
    switch (words[0][0]) {
        case 'i': {
            std::optional<int32_t> v = Whole<int32_t>(words[2], 10);
            if (!v) return false;
            values.Set(*key, *v);
            return true;
        }
        case 'f': {
            // A float is kept as its bits in exactly eight hex digits, so no decimal rounding
            // changes it; 1.0 is "3f800000".
            std::optional<uint32_t> bits =
                words[2].size() == 8 ? Whole<uint32_t>(words[2], 16) : std::nullopt;
            if (!bits) return false;
            values.Set(*key, FloatFromBits(*bits));
            return true;
        }
        case 's': {
            // The dash cannot be mistaken for hex, which has no such digit.
            std::optional<std::string> v = words[2] == "-" ? std::string() : FromHex(words[2]);
            if (!v) return false;
            values.Set(*key, *v);
            return true;
        }
        default:
            return false;
    }
}

std::string HexOrDash(const std::string& bytes) {
    return bytes.empty() ? "-" : Hex(bytes);
}

}  // namespace

std::string SettingsText(const SettingsMap& values) {
    std::string text = HEADER;
    char bits[16];
    values.ForEach([&](const std::string& key, const SettingValue& value) {
        // The break goes before each entry, so the text has no trailing one and an empty map gives
        // the header alone.
        text += '\n';
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            text += "i " + HexOrDash(key) + " " + std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // Padded with zeros to the eight digits ReadLine insists on.
            std::snprintf(bits, sizeof bits, "%08x", static_cast<unsigned>(FloatBits(*f)));
            text += "f " + HexOrDash(key) + " " + bits;
        } else {
            text += "s " + HexOrDash(key) + " " + HexOrDash(std::get<std::string>(value));
        }
    });
    return text;
}

// All or nothing: a single bad line gives nullopt, never a partly filled map.
std::optional<SettingsMap> ParseSettingsText(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != HEADER) return std::nullopt;
    SettingsMap values;
    while (std::getline(in, line))
        if (!ReadLine(line, values)) return std::nullopt;
    return values;
}

WebSettingsStore::WebSettingsStore(std::unique_ptr<PageStorage> storage, std::string name)
    : storage_(std::move(storage)), name_(std::move(name)) {
    std::optional<std::string> text = storage_->Read(name_);
    // Nothing stored yet, as on a first run: the map stays empty and no warning is set.
    if (!text) return;
    if (std::optional<SettingsMap> values = ParseSettingsText(*text)) {
        values_ = std::move(*values);
        return;
    }
    // Kept for whoever wants to look at it; the game starts on fresh settings.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = name_ + ".corrupt-" + std::to_string(n);
        // A name already in use is passed over, so an earlier copy is not overwritten.
        if (storage_->Read(aside)) continue;
        std::string problem;
        bool kept = storage_->Write(aside, *text, &problem);
        openWarning_ = kept ? "The saved settings could not be read; they were kept as '" + aside +
                                  "' and the game starts afresh."
                            : "The saved settings could not be read (nor kept aside: " + problem +
                                  "); the game starts afresh.";
        break;
    }
    storage_->Remove(name_);
}

int32_t WebSettingsStore::GetInt(const std::string& key, int32_t d) const {
    return values_.GetInt(key, d);
}
float WebSettingsStore::GetFloat(const std::string& key, float d) const {
    return values_.GetFloat(key, d);
}
std::string WebSettingsStore::GetString(const std::string& key, const std::string& d) const {
    return values_.GetString(key, d);
}
bool WebSettingsStore::HasKey(const std::string& key) const {
    return values_.Has(key);
}

void WebSettingsStore::SetInt(const std::string& key, int32_t value) {
    values_.Set(key, value);
    Write();
}
void WebSettingsStore::SetFloat(const std::string& key, float value) {
    values_.Set(key, value);
    Write();
}
void WebSettingsStore::SetString(const std::string& key, const std::string& value) {
    values_.Set(key, value);
    Write();
}
void WebSettingsStore::DeleteKey(const std::string& key) {
    // A missing key changes nothing, so the storage is not written.
    if (!values_.Has(key)) return;
    values_.Erase(key);
    Write();
}
void WebSettingsStore::DeleteAll() {
    values_.Clear();
    Write();
}
// Every change has already been written, so this only tries again after a write that failed.
void WebSettingsStore::Save() {
    if (!saveProblem_.empty()) Write();
}

// On failure the new values stay in the map and the problem is remembered; the next write that
// succeeds stores them all and clears it.
void WebSettingsStore::Write() {
    std::string problem;
    if (storage_->Write(name_, SettingsText(values_), &problem)) {
        saveProblem_.clear();
        return;
    }
    saveProblem_ = "the browser does not keep the settings (" + problem + ")";
}

}  // namespace platform
