#pragma once
// Named texts the page keeps across reloads: the browser's localStorage in the web build (under
// node, where there is none, a store that lasts as long as the process), or a map in tests.
// Reads and writes are synchronous, so a value written is kept when the call returns.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class PageStorage {
public:
    virtual ~PageStorage() = default;
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // False, with the browser's reason, when the text could not be kept (the quota is full,
    // storage is switched off).
    virtual bool Write(const std::string& name, const std::string& text, std::string* problem) = 0;
    virtual void Remove(const std::string& name) = 0;
};

// A storage in memory (tests; a page whose browser keeps nothing). Copies share the texts.
class MapPageStorage : public PageStorage {
public:
    std::optional<std::string> Read(const std::string& name) const override;
    bool Write(const std::string& name, const std::string& text, std::string* problem) override;
    void Remove(const std::string& name) override { texts_->erase(name); }
    // Set by a test to play a full storage.
    std::shared_ptr<std::string> refuse = std::make_shared<std::string>();

private:
    std::shared_ptr<std::map<std::string, std::string>> texts_ =
        std::make_shared<std::map<std::string, std::string>>();
};

// The browser's storage (web build only).
std::unique_ptr<PageStorage> BrowserStorage();

}  // namespace platform
