// A file that a save writes: the new contents go to a file of their own beside the
// target, in the same DOS folder, and take the target's place only once they are
// complete and closed without error. A save that fails on the way, or a run that ends
// during it, leaves the target as it was and no file of its own behind.
#pragma once

#include "gfx/open_file.h"

#include <cstdio>
#include <string>

class ReplacingFile {
  public:
    // Opens the new file when the target could be opened as "wb" would open it.
    explicit ReplacingFile(const char* target);
    // Removes the new file unless it has taken the target's place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where the new contents go; nullptr when the target cannot be written.
    std::FILE* stream() const { return file_.get(); }
    // Closes the new file and puts it in the target's place. False when a write or the
    // close failed or the target could not be replaced: then the target is as it was and
    // the new file is gone.
    bool replaceTarget();

  private:
    std::string target_;
    std::string newName_; // empty while no new file exists
    OpenFile file_;
};
