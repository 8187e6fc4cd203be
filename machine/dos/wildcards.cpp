// DOS wildcard matching. Pattern and name are both spread over the 8 + 3 fields of a
// directory entry; "*" fills the rest of its field with "?", and "?" matches any
// character there, the blank after a short name included. So "*.*" matches every
// name, "*" only names without an extension, and "A?.GIF" both "A.GIF" and "AB.GIF".

#include "machine/dos/dos.h"

#include <array>

namespace machine::dos {

namespace {

using Fields = std::array<char, 11>;

void fill(Fields& fields, size_t start, size_t length, std::string_view text, bool pattern) {
    size_t position = 0;
    for (const char c : text) {
        if (position == length) {
            break;
        }
        if (pattern && c == '*') {
            while (position < length) {
                fields[start + position++] = '?';
            }
            break;
        }
        fields[start + position++] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
}

Fields spread(std::string_view name, bool pattern) {
    Fields fields;
    fields.fill(' ');
    if (name == "." || name == "..") {
        fill(fields, 0, 8, name, false);
        return fields;
    }
    const size_t dot = name.find('.');
    fill(fields, 0, 8, name.substr(0, dot), pattern);
    if (dot != std::string_view::npos) {
        fill(fields, 8, 3, name.substr(dot + 1), pattern);
    }
    return fields;
}

} // namespace

bool matchesPattern(std::string_view pattern, std::string_view dosName) {
    if (pattern.empty() || dosName.empty()) {
        return false;
    }
    const Fields wanted = spread(pattern, true);
    const Fields name = spread(dosName, false);
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] != '?' && wanted[i] != name[i]) {
            return false;
        }
    }
    return true;
}

} // namespace machine::dos
