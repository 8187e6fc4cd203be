// The window's screenshot folder: capture/vormelNNNN.png, numbered on from the
// highest number already there.
#pragma once

#include <filesystem>

namespace host {

// The name the next screenshot gets in `folder`; the folder need not exist yet.
std::filesystem::path nextCaptureFile(const std::filesystem::path& folder);

} // namespace host
