#include "gfx/replacing_file.h"

#include "machine/pc.h"

namespace {

// A folder full of files by these names is not worth searching further.
constexpr int newNames = 100;

// Whether "wb" would open the target, found out without changing it: a file that is
// there must open for update, and a new one must be possible by its name.
bool writable(const char* target) {
    if (OpenFile existing{pc::dosOpen(target, "r+b")}) {
        return true;
    }
    if (OpenFile created{pc::dosOpen(target, "wbx")}) {
        created.reset();
        pc::dosRemove(target);
        return true;
    }
    return false;
}

// The drive and folders of a DOS path, up to its file name.
std::string folderOf(const char* path) {
    size_t length = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
            length = i + 1;
        }
    }
    return std::string(path, length);
}

} // namespace

ReplacingFile::ReplacingFile(const char* target) : target_(target != nullptr ? target : "") {
    if (target == nullptr || !writable(target)) {
        return;
    }
    const std::string folder = folderOf(target);
    for (int number = 0; number < newNames && !file_; ++number) {
        char name[24];
        std::snprintf(name, sizeof name, "~SAVE%03d.TMP", number);
        // "x": a file of the user's that happens to have the name is never touched.
        file_.reset(pc::dosOpen((folder + name).c_str(), "wbx"));
        if (file_) {
            newName_ = folder + name;
        }
    }
}

ReplacingFile::~ReplacingFile() {
    file_.reset();
    if (!newName_.empty()) {
        pc::dosRemove(newName_.c_str());
    }
}

bool ReplacingFile::replaceTarget() {
    if (!file_) {
        return false;
    }
    // A write error seen before the close would not show in what the close answers.
    const bool written = std::ferror(file_.get()) == 0;
    // A full disk may show only when the buffer goes out at the close.
    const bool closed = std::fclose(file_.release()) == 0;
    if (!written || !closed || pc::dosRename(newName_.c_str(), target_.c_str()) != 0) {
        pc::dosRemove(newName_.c_str());
        newName_.clear();
        return false;
    }
    newName_.clear();
    return true;
}
