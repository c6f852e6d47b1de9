#pragma once
// Operations the scene exposes by name ("GameManager.GetContinueGameDiamond"), for buttons and the
// automation script. The scene builder registers them anew on every load.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Operations {
public:
    using Fn = std::function<void(const std::vector<std::string>& args)>;
    // An operation that reads its own arguments (and refuses ones it does not understand).
    void Register(const std::string& name, Fn fn) { ops_[name] = std::move(fn); }
    // An operation without arguments: a call that brings some is refused, not quietly run.
    void Register(const std::string& name, std::function<void()> fn) {
        ops_[name] = [name, fn = std::move(fn)](const std::vector<std::string>& args) {
            if (!args.empty()) throw std::invalid_argument(name + " takes no arguments");
            fn();
        };
    }
    bool Has(const std::string& name) const { return ops_.count(name) != 0; }
    // Calls it; false when no operation has that name. Throws std::invalid_argument for arguments the
    // operation does not take.
    bool Call(const std::string& name, const std::vector<std::string>& args = {}) const {
        auto it = ops_.find(name);
        if (it == ops_.end()) return false;
        if (observer_) observer_(name);
        auto fn = it->second;  // the call may re-register operations
        fn(args);
        return true;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& [k, v] : ops_) n.push_back(k);
        return n;
    }
    void Clear() { ops_.clear(); }
    // Hears the name of every operation called (a recorder of the player's input); kept through
    // scene loads. An empty function stops it.
    void SetCallObserver(std::function<void(const std::string&)> observer) {
        observer_ = std::move(observer);
    }

private:
    std::map<std::string, Fn> ops_;
    std::function<void(const std::string&)> observer_;
};

}  // namespace engine
