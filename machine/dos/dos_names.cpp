// DOS names of host directory entries. A host name that fits 8.3 in DOS's characters
// shows in upper case; any other (too long, several dots, spaces, bytes DOS does not
// allow, or a second name differing only in case) gets an alias NAME~N.EXT. A name,
// once given, stays with its host name for the whole run, whatever siblings appear
// or vanish, so that what a listing showed still opens the same file; aliases
// resolve back to their host names.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace machine::dos {

namespace {

bool dosCharacter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string aliasPart(std::string_view part, size_t length) {
    std::string text;
    for (const char c : part) {
        if (text.size() == length) {
            break;
        }
        if (c == ' ' || c == '.') {
            continue;
        }
        text += dosCharacter(static_cast<unsigned char>(c)) ? upper(c) : '_';
    }
    return text;
}

std::string alias(std::string_view hostName, int number) {
    // The extension is what follows the last dot, unless that dot starts the name.
    const size_t lastDot = hostName.rfind('.');
    const bool extension =
        lastDot != std::string_view::npos && lastDot > 0 && lastDot + 1 < hostName.size();
    // Appends rather than concatenates: g++ 12 at -O3 warns falsely (-Wrestrict) on
    // "literal" + std::string.
    std::string suffix(1, '~');
    suffix += std::to_string(number);
    std::string name = aliasPart(extension ? hostName.substr(0, lastDot) : hostName, 8);
    name.resize(std::min(name.size(), 8 - std::min<size_t>(suffix.size(), 7)));
    if (name.empty()) {
        name += '_';
    }
    name += suffix;
    if (const std::string ext = extension ? aliasPart(hostName.substr(lastDot + 1), 3) : "";
        !ext.empty()) {
        name += '.';
        name += ext;
    }
    return name;
}

void dosTimestamp(const std::filesystem::path& path, DirectoryEntry& entry) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return;
    }
    std::tm local{};
    const std::time_t seconds = status.st_mtime;
    if (!localtime_r(&seconds, &local) || local.tm_year < 80) {
        entry.date = 1 << 5 | 1; // 1 January 1980, the first day DOS knows
        return;
    }
    entry.time = uint16_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    entry.date =
        uint16_t(std::min(local.tm_year - 80, 127) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

} // namespace

std::string upperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

bool fitsEightDotThree(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8) {
        return false;
    }
    if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) {
        return false;
    }
    const auto allowed = [](char c) { return dosCharacter(static_cast<unsigned char>(c)); };
    return std::all_of(base.begin(), base.end(), allowed) &&
           std::all_of(ext.begin(), ext.end(), allowed);
}

bool acceptableNewName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::strchr("\"*+,/:;<=>?[\\]|", c);
    });
}

std::vector<DirectoryEntry> listDirectory(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<DirectoryEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        const fs::file_status status = fs::status(it->path(), statusError);
        if (statusError) {
            continue; // a dangling link, say: nothing DOS could open
        }
        DirectoryEntry entry;
        entry.hostName = it->path().filename().string();
        entry.directory = fs::is_directory(status);
        entry.hidden = entry.hostName.front() == '.';
        if (!entry.directory) {
            std::error_code sizeError;
            const uintmax_t size = fs::file_size(it->path(), sizeError);
            entry.size = sizeError ? 0 : uint32_t(std::min<uintmax_t>(size, UINT32_MAX));
        }
        dosTimestamp(it->path(), entry);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.hostName < b.hostName; });

    // New entries are named in host-name order: first those that fit 8.3, so that a
    // name of its own is not taken by another's alias.
    std::error_code canonicalError;
    fs::path key = fs::weakly_canonical(folder, canonicalError);
    FolderNames& names = pcState().dos.names[(canonicalError ? folder : key).string()];
    for (DirectoryEntry& entry : entries) {
        if (const auto given = names.dosNames.find(entry.hostName); given != names.dosNames.end()) {
            entry.dosName = given->second;
        }
    }
    const auto give = [&names](DirectoryEntry& entry, std::string name) {
        if (!names.taken.insert(name).second) {
            return false;
        }
        names.dosNames[entry.hostName] = name;
        entry.dosName = std::move(name);
        return true;
    };
    for (DirectoryEntry& entry : entries) {
        if (entry.dosName.empty() && fitsEightDotThree(entry.hostName)) {
            give(entry, upperCase(entry.hostName));
        }
    }
    for (DirectoryEntry& entry : entries) {
        for (int number = 1; entry.dosName.empty() && number < 1000000; ++number) {
            give(entry, alias(entry.hostName, number));
        }
    }
    return entries;
}

std::string dosNameOf(const std::filesystem::path& folder, const std::string& hostName) {
    for (const DirectoryEntry& entry : listDirectory(folder)) {
        if (entry.hostName == hostName) {
            return entry.dosName;
        }
    }
    return fitsEightDotThree(hostName) ? upperCase(hostName) : alias(hostName, 1);
}

const DirectoryEntry* matchComponent(const std::vector<DirectoryEntry>& entries,
                                     std::string_view component) {
    // A DOS name as listed first, so that an alias keeps naming its own file even when
    // a host file of that spelling turns up; then the host's own spelling: of "a.gif"
    // and "A.GIF", each names itself.
    for (const DirectoryEntry& entry : entries) {
        if (entry.dosName == component) {
            return &entry;
        }
    }
    for (const DirectoryEntry& entry : entries) {
        if (entry.hostName == component) {
            return &entry;
        }
    }
    const std::string wanted = upperCase(component);
    for (const DirectoryEntry& entry : entries) {
        if (entry.dosName == wanted) {
            return &entry;
        }
    }
    for (const DirectoryEntry& entry : entries) {
        if (upperCase(entry.hostName) == wanted) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace machine::dos
