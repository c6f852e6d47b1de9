/*
 * Saves shared files under new names in a pictures folder and reports the result in one dialog.
 * Share runs CopyIn for each path: a copy that succeeds joins written_, a failure comes back as
 * text, and both become rows of the dialog. One failing file does not stop the others.
 */
#include "platform/desktop/PicturesShare.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Unset and empty variables both come back as "", so callers need a single test.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string StampText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ImageHostSettings ReadImageHostSettings(const SettingsStore& settings) {
    auto read = [&](const char* name) {
        std::string v = Env(name);
        // The environment wins over the store; a variable set to nothing counts as unset.
        return v.empty() ? settings.GetString(name, "") : v;
    };
    return {read("OMBREL_GIPHY_USERNAME"), read("OMBREL_GIPHY_API_KEY"), read("OMBREL_GIPHY_TAGS")};
}

fs::path DefaultPicturesFolder(const std::string& appName) {
    fs::path pictures = Env("XDG_PICTURES_DIR");
    // An unset variable gives an empty path, which is not absolute either, so it falls back to
    // HOME like a relative one.
    if (!pictures.is_absolute()) {
        fs::path home = Env("HOME");
        if (!home.is_absolute()) return {};
        pictures = home / "Pictures";
    }
    return pictures / appName;
}

PicturesShare::PicturesShare(std::shared_ptr<DesktopRuntime> runtime, fs::path folder, ImageHostSettings host,
                             Clipboard clipboard)
    : clock(NowSeconds),
      runtime_(std::move(runtime)),
      folder_(std::move(folder)),
      host_(std::move(host)),
      clipboard_(std::move(clipboard)) {}

// Gives nothing on success, else a sentence for the player that names the file without its folder.
std::optional<std::string> PicturesShare::CopyIn(const fs::path& from) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return from.filename().string() + " is not ready";
    std::string stem = from.stem().string() + "-" + StampText(clock());
    fs::path to = folder_ / (stem + from.extension().string());
    // Files with the same name shared within one second still get names of their own:
    // a-20240501-120000.png, then a-20240501-120000-2.png.
    for (int n = 2; fs::exists(to, ec); ++n)
        to = folder_ / (stem + "-" + std::to_string(n) + from.extension().string());
    // Written beside and renamed, so a full disk never leaves half a picture under the real name.
    fs::path part = to;
    part += ".part";
    // Overwriting applies to the .part file alone, so a leftover from an interrupted copy does not
    // block this one.
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    // The player's own pictures: readable like the others in the folder.
    if (!ec)
        fs::permissions(
            part,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
            ec);
    // Each step runs only while ec is clear, so the message below tells of the first step that
    // failed.
    if (!ec) fs::rename(part, to, ec);
    if (ec) {
        fs::remove(part);
        return "cannot write " + to.filename().string() + ": " + ec.message();
    }
    written_.push_back(to);
    return std::nullopt;
}

void PicturesShare::Share(const std::string& text, const std::vector<std::string>& filePaths) {
    // A second press while the first share's answer is up shares nothing again.
    if (runtime_->dialogs.Count("share") > 0) return;
    // Cleared after the check above, so an ignored press leaves LastWritten as it was.
    written_.clear();
    std::vector<std::string> problems;
    std::error_code ec;
    if (folder_.empty()) {
        problems.push_back("there is no pictures folder (HOME is not set)");
    } else if (!filePaths.empty()) {
        // Creating a folder that already exists gives false without an error, so ec and
        // is_directory are asked instead of the result.
        fs::create_directories(folder_, ec);
        if (ec || !fs::is_directory(folder_, ec))
            problems.push_back("cannot use the folder " + folder_.string() + (ec ? ": " + ec.message() : ""));
        else
            for (const std::string& file : filePaths)
                if (auto problem = CopyIn(file)) problems.push_back(*problem);
    }
    Dialog d;
    d.kind = "share";
    // One saved file is enough for "SAVED"; the files that failed are still listed below it.
    d.title = written_.empty() ? "NOTHING SAVED" : "SAVED";
    if (!written_.empty()) d.message = "Saved in " + folder_.string() + ":";
    for (const fs::path& f : written_) d.rows.push_back(f.filename().string());
    for (const std::string& p : problems) d.rows.push_back("Not saved: " + p);
    const Clipboard& clipboard = clipboard_ ? clipboard_ : runtime_->setClipboard;
    bool copied = clipboard && clipboard(text);
    // Without a working clipboard the text itself is shown, so the player does not lose it.
    d.rows.push_back(copied ? "The message is on the clipboard." : "Message: " + text);
    d.buttons = {"OK"};
    // This open dialog is what the count at the top of Share finds on a second press.
    runtime_->dialogs.Push(std::move(d));
}

}  // namespace platform
