/*
 * Creates a uniquely named folder with mkdtemp, writes and reads files inside it by relative path,
 * and removes the whole tree when the object is destroyed.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchFolder::ScratchFolder(const std::string& prefix, const std::filesystem::path& parent) {
    // mkdtemp replaces the six trailing X characters in place, so the buffer becomes the created
    // folder's path.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("no scratch folder under " + parent.string());
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // The error code is collected, not thrown, so removal failing inside a destructor cannot
    // terminate the program.
    std::filesystem::remove_all(path_, error);
}

void ScratchFolder::file(const std::string& relative, const std::string& contents) const {
    // Parent folders of a nested name such as "A/B.TXT" are created first.
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << contents;
}

void ScratchFolder::bytes(const std::string& relative, const std::vector<uint8_t>& contents) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
}

void ScratchFolder::folder(const std::string& relative) const {
    std::filesystem::create_directories(path_ / relative);
}

std::string ScratchFolder::read(const std::string& relative) const {
    // A missing file gives an empty result, since the failed stream yields no characters.
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> ScratchFolder::readBytes(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
