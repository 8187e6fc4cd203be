// A folder of its own on the host for one test, benchmark or fuzzing process, with
// what the callers put into it and read back; removed with everything in it when the
// object goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
  public:
    // A new folder under `parent`, named from `prefix` and six random characters. The
    // default name fits 8.3, so that DOS shows it as it is rather than by an alias.
    explicit ScratchFolder(
        const std::string& prefix = "vm",
        const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Paths are relative to the folder; missing folders on the way are made.
    void file(const std::string& relative, const std::string& contents = "x") const;
    void bytes(const std::string& relative, const std::vector<uint8_t>& contents) const;
    void folder(const std::string& relative) const;
    std::string read(const std::string& relative) const;
    std::vector<uint8_t> readBytes(const std::string& relative) const;

  private:
    std::filesystem::path path_;
};
